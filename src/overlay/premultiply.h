// Straight-alpha RGBA (the rasteriser's output) to the premultiplied BGRA that
// a layered window's DIB section takes. Portable.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velkor {

// Rounds each channel to nearest, halves upwards: (c * a + 127) / 255.
// `bgra` receives pixel_count * 4 bytes.
void premultiply_to_bgra(const uint8_t* rgba, size_t pixel_count, uint8_t* bgra);

}  // namespace velkor
