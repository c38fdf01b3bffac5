// Draws the icon from signed distances: each shape covers a pixel by how far
// the pixel's centre lies inside its edge, which anti-aliases every edge over
// one pixel at any size. Shapes are given on a 256 x 256 canvas and scaled.
#include "app/app_icon.h"

#include <algorithm>
#include <cmath>

namespace velkor {
namespace {

constexpr double CANVAS = 256.0;
constexpr double CORNER_RADIUS = CANVAS / 5.0;
constexpr double DOT_RADIUS = 15.5;
constexpr double OUTLINE_INSET = 6.0;

struct Rgb {
    double r, g, b;
};
constexpr Rgb BACKGROUND{18, 20, 22};
constexpr Rgb OUTLINE{0, 0, 0};
constexpr Rgb GREEN{0, 220, 90};  // ACCENT_GREEN

struct Box {
    double left, top, right, bottom;
};

// The top arm's outline; the other three are it mirrored about the centre
// lines (and turned for left and right).
constexpr Box TOP_ARM{110, 14, 146, 104};

Box arm(int which) {
    const Box t = TOP_ARM;
    switch (which) {
        case 0: return t;
        case 1: return {CANVAS - t.bottom, t.left, CANVAS - t.top, t.right};  // right
        case 2: return {t.left, CANVAS - t.bottom, t.right, CANVAS - t.top};  // bottom
        default: return {t.top, t.left, t.bottom, t.right};                   // left
    }
}

Box inset(Box b, double by) { return {b.left + by, b.top + by, b.right - by, b.bottom - by}; }

// Signed distance from (x, y) to a box with rounded corners (negative inside).
double rounded_box_distance(double x, double y, Box b, double radius) {
    const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    const double qx = std::abs(x - cx) - ((b.right - b.left) / 2 - radius);
    const double qy = std::abs(y - cy) - ((b.bottom - b.top) / 2 - radius);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

double circle_distance(double x, double y, double cx, double cy, double radius) {
    return std::hypot(x - cx, y - cy) - radius;
}

// Premultiplied colour being composed for one pixel.
struct Pixel {
    double r = 0, g = 0, b = 0, a = 0;
    void over(Rgb c, double coverage) {
        r = c.r * coverage + r * (1 - coverage);
        g = c.g * coverage + g * (1 - coverage);
        b = c.b * coverage + b * (1 - coverage);
        a = coverage + a * (1 - coverage);
    }
};

uint8_t to_byte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

std::vector<uint8_t> draw_app_icon(int side) {
    std::vector<uint8_t> rgba(static_cast<size_t>(side) * side * 4);
    const double pixels_per_unit = side / CANVAS;
    // Coverage of a shape from the distance of a pixel's centre, in canvas units.
    auto cover = [&](double distance) { return std::clamp(0.5 - distance * pixels_per_unit, 0.0, 1.0); };
    const Box whole{0, 0, CANVAS, CANVAS};
    for (int py = 0; py < side; ++py) {
        for (int px = 0; px < side; ++px) {
            // The picture is symmetric about both centre lines and the diagonal:
            // folding into one eighth makes the pixels exactly so.
            const int fx = std::min(px, side - 1 - px), fy = std::min(py, side - 1 - py);
            const double x = (std::min(fx, fy) + 0.5) / pixels_per_unit;
            const double y = (std::max(fx, fy) + 0.5) / pixels_per_unit;
            Pixel p;
            p.over(BACKGROUND, cover(rounded_box_distance(x, y, whole, CORNER_RADIUS)));
            for (int i = 0; i < 4; ++i) p.over(OUTLINE, cover(rounded_box_distance(x, y, arm(i), 0)));
            for (int i = 0; i < 4; ++i)
                p.over(GREEN, cover(rounded_box_distance(x, y, inset(arm(i), OUTLINE_INSET), 0)));
            p.over(GREEN, cover(circle_distance(x, y, CANVAS / 2, CANVAS / 2, DOT_RADIUS)));

            uint8_t* out = &rgba[(static_cast<size_t>(py) * side + px) * 4];
            const double a = p.a;
            out[0] = a > 0 ? to_byte(p.r / a) : 0;
            out[1] = a > 0 ? to_byte(p.g / a) : 0;
            out[2] = a > 0 ? to_byte(p.b / a) : 0;
            out[3] = to_byte(a * 255);
        }
    }
    return rgba;
}

}  // namespace velkor
