// Screen rectangles in virtual-screen pixels (right and bottom exclusive) and
// the strict overlap test the z-order watch uses. Portable.
#pragma once

#include <cstdint>

namespace velkor {

struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Rectangles that only touch do not overlap.
constexpr bool rects_overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && a.right > b.left && a.top < b.bottom && a.bottom > b.top;
}

}  // namespace velkor
