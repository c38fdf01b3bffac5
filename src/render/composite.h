// The colour of a pixel from its samples: each slot (a layer in a pass, in
// drawing order) with the number of its 16 sample points the pixel holds,
// composited in 32-bit floats in a fixed order. Internal to the rasteriser.
#pragma once

#include "render/geometry.h"

#include <cstdint>

namespace velkor::raster {

struct Pixel {
    uint8_t rgba[4];
    bool drawn;  // false: the pixel stays 0, 0, 0, 0
};

// Remembers the colours of recent count combinations: across the rows the
// same few (inside an arm, on its outline) come back again and again.
class Compositor {
public:
    // The sample colour of each slot (straight alpha), `count` of them.
    Compositor(const Color* colors, int count);

    // counts[s]: sample points of slot s, 0 to 16.
    const Pixel& pixel(const int* counts);

private:
    static constexpr int CACHE_BITS = 6;
    struct Entry {
        uint32_t key;
        Pixel pixel;
    };
    Pixel composite(const int* counts) const;

    Color colors_[MAX_SLOTS];
    int count_;
    Entry entries_[1 << CACHE_BITS];
};

}  // namespace velkor::raster
