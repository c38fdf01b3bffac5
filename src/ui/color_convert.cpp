/*
 * Converts colours between straight and premultiplied 8-bit form in integers. Alpha 0 and 255
 * return before the general formulas, so divide never gets a zero alpha.
 */
#include "ui/color_convert.h"

#include <algorithm>

namespace velkor {

static uint8_t multiply(uint8_t x, uint8_t a) {
    // x * a / 255 to the nearest integer, without division by 255.
    const unsigned t = unsigned(x) * a + 128;
    // The added t / 256 stands in for dividing by 255: for x = 255 and a = 128, t = 32768, and
    // (32768 + 128) / 256 gives 128.
    return uint8_t((t + t / 256) / 256);
}

static uint8_t divide(uint8_t p, uint8_t a) {
    const unsigned rounded = (2u * p * 255u + a) / (2u * a);
    return uint8_t(std::min(rounded, 255u));
}

Color premultiply(Color c) {
    if (c.a == 0) return Color{0, 0, 0, 0};
    if (c.a == 255) return c;
    return Color{multiply(c.r, c.a), multiply(c.g, c.a), multiply(c.b, c.a), c.a};
}

Color unpremultiply(Color p) {
    if (p.a == 0 || p.a == 255) return p;
    return Color{divide(p.r, p.a), divide(p.g, p.a), divide(p.b, p.a), p.a};
}

}  // namespace velkor
