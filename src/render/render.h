// Crosshair rasteriser: turns one clamped Crosshair into the square RGBA image
// that both the overlay window and the settings preview show.
// Pure and thread-safe: no state between calls, the same bytes on every machine
// (32-bit float arithmetic in a fixed order, no fused multiply-add). Knows
// nothing of monitors, scaling or window positions; the offsets are ignored.
#pragma once

#include "config/crosshair.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velkor {

struct CrosshairImage {
    // 4 bytes per pixel, R G B A, straight alpha; rows top to bottom. A pixel
    // nothing covers is 0, 0, 0, 0.
    std::vector<uint8_t> rgba;
    size_t side = 0;   // always 2 * half + 1
    int32_t half = 0;  // row and column of the centre pixel
};

// Requires a crosshair passed through clamp_crosshair.
CrosshairImage render_crosshair(const Crosshair& crosshair);

}  // namespace velkor
