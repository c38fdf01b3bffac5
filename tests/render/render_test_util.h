// Small helpers shared by the rasteriser's tests: pixel access and a hash of
// a whole image.
#pragma once

#include "render/render.h"

#include <cstdint>
#include <ostream>

namespace velkor {

struct Px {
    uint8_t r, g, b, a;
    friend bool operator==(const Px&, const Px&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Px& p) {
        return os << '(' << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ')';
    }
};

inline Px pixel(const CrosshairImage& img, int row, int col) {
    const uint8_t* p = &img.rgba[(static_cast<size_t>(row) * img.side + static_cast<size_t>(col)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// FNV-1a over the side and every byte: one changed byte changes the hash.
inline uint64_t image_hash(const CrosshairImage& img) {
    uint64_t h = 14695981039346656037ull;
    auto mix = [&h](uint8_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    for (int shift = 0; shift < 64; shift += 8) mix(static_cast<uint8_t>(img.side >> shift));
    for (uint8_t v : img.rgba) mix(v);
    return h;
}

}  // namespace velkor
