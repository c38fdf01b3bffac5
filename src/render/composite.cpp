/*
 * Turns per-slot sample counts into one straight-alpha pixel. composite lays each covered slot
 * over the result so far in slot order, weighting its alpha by coverage. pixel packs the counts
 * into a key for a 64-entry direct-mapped cache and composites only on a miss. The slot colours
 * are fixed at construction.
 */
#include "render/composite.h"

#include <algorithm>
#include <cmath>

namespace velkor::raster {
namespace {

constexpr float COVERAGE_STEP = 0.0625f;  // one sample point of 16
// At most 6 slots of 5 bits fill 30 bits, so ~0u never equals a real key and marks empty entries.
constexpr uint32_t NO_KEY = ~0u;           // keys use at most 30 bits
constexpr Pixel NOTHING = {{0, 0, 0, 0}, false};

// Halves away from zero, as std::round does.
uint8_t to_channel(float v) { return static_cast<uint8_t>(std::clamp(std::round(v), 0.0f, 255.0f)); }

}  // namespace

Compositor::Compositor(const Color* colors, int count) : count_(count) {
    std::copy(colors, colors + count, colors_);
    for (Entry& e : entries_) e.key = NO_KEY;
}

Pixel Compositor::composite(const int* counts) const {
    float a = 0.0f, r = 0.0f, g = 0.0f, b = 0.0f;
    for (int s = 0; s < count_; ++s) {
        if (counts[s] == 0) continue;
        const Color& c = colors_[s];
        const float k = static_cast<float>(counts[s]) * COVERAGE_STEP;
        // E.g. alpha 255 with 8 of 16 samples gives weight 0.5, then "over" with this slot on top.
        const float w = (static_cast<float>(c.a) * k) / 255.0f;
        a = w + (1.0f - w) * a;
        r = static_cast<float>(c.r) * w + (1.0f - w) * r;
        g = static_cast<float>(c.g) * w + (1.0f - w) * g;
        b = static_cast<float>(c.b) * w + (1.0f - w) * b;
    }
    if (!(a > 0.0f)) return NOTHING;
    // Dividing by a turns the accumulated premultiplied colour back into straight alpha.
    return {{to_channel(r / a), to_channel(g / a), to_channel(b / a), to_channel(a * 255.0f)}, true};
}

const Pixel& Compositor::pixel(const int* counts) {
    uint32_t key = 0;
    for (int s = 0; s < count_; ++s) key |= static_cast<uint32_t>(counts[s]) << (5 * s);
    // No coverage returns NOTHING without touching the cache.
    if (key == 0) return NOTHING;
    // Multiplicative hashing: the top CACHE_BITS bits of the product pick the entry, and a
    // collision just overwrites it.
    Entry& e = entries_[(key * 2654435761u) >> (32 - CACHE_BITS)];
    if (e.key != key) e = {key, composite(counts)};
    return e.pixel;
}

}  // namespace velkor::raster
