// The rasteriser written the plain way: every pixel of the image, every one of
// its 16 sample points, every shape, in the order the rules are stated. Slow,
// but easy to check line by line; the fast renderer must give the same bytes.
#include "reference_render.h"

#include <algorithm>
#include <cmath>

namespace velkor {
namespace {

// Computes the crosshair image by brute force as the yardstick for render_crosshair. image_half
// sizes a square image, and build_layers turns the crosshair into ordered layers of rectangles,
// 45-degree rotated rectangles and rings. reference_render_crosshair then visits each pixel and
// counts, for each layer, how many of the 16 sample points at these offsets fall in any of its
// shapes, and composites the results. Every layer's outline is its shapes grown by the outline
// thickness. All outlines are composited first and all fills after them, circle then arms then
// dot, so each fill lies over each outline.
constexpr float SUBSAMPLE_OFFSETS[4] = {0.125f, 0.375f, 0.625f, 0.875f};
constexpr float INV_SQRT2 = 0.70710677f;
constexpr float DIAGONAL_EXTENT = 1.5f;
constexpr float IMAGE_MARGIN = 3.0f;
constexpr float MIN_EXTENT = 2.0f;
constexpr float DISC_INNER_RADIUS = -1.0f;
constexpr float COVERAGE_STEP = 0.0625f;

enum class ShapeKind : uint8_t { Rect = 0, Rotated = 1, Ring = 2 };

// Rect and Rotated: [a, c) x [b, d) = x0, y0, x1, y1. Ring: cx, cy, r_in, r_out.
struct Shape {
    ShapeKind kind;
    float a, b, c, d;
    // The point a Rotated shape's samples are turned about; build_layers sets it to the centre
    // point c, c.
    float pivot_x = 0.0f, pivot_y = 0.0f;
};

// One colour over the union of its shapes, so a sample point counts once even where an arm and the
// centre square overlap.
struct Layer {
    std::vector<Shape> shapes;
    Color color;
};

// One layer's share of one pixel: the fraction of its 16 points covered, in steps of 1/16, and the
// colour to composite with.
struct Sample {
    float coverage;
    Color color;
};

// std::round takes halves away from zero, so -1.5 gives -2; the square dot's placement depends on
// this.
float round_half_away(float v) { return std::round(v); }

// Half-open on the far sides, so abutting shapes never share a sample; o widens every side alike
// in the outline pass.
bool inside_rect(float x0, float y0, float x1, float y1, float x, float y, float o) {
    return x0 - o <= x && x < x1 + o && y0 - o <= y && y < y1 + o;
}

bool inside(const Shape& s, float x, float y, float o) {
    switch (s.kind) {
    case ShapeKind::Rect:
        return inside_rect(s.a, s.b, s.c, s.d, x, y, o);
    case ShapeKind::Rotated: {
        float qx = s.pivot_x, qy = s.pivot_y;
        float dx = x - qx, dy = y - qy;
        // Turns the sample point 45 degrees about the pivot back onto the upright rect. With dx 7
        // and dy -7 (up and right, as y grows downward), xr - qx is 0 and yr - qy is about -9.9,
        // which is inside the top arm, so the arms appear turned clockwise.
        float xr = qx + (dx + dy) * INV_SQRT2;
        float yr = qy + (dy - dx) * INV_SQRT2;
        return inside_rect(s.a, s.b, s.c, s.d, xr, yr, o);
    }
    case ShapeKind::Ring: {
        float dx = x - s.a, dy = y - s.b;
        float d2 = dx * dx + dy * dy;
        float r_out = s.d + o;
        // Written as a negated <= so that a NaN distance also counts as outside.
        if (!(d2 <= r_out * r_out)) return false;
        // Growing by o shrinks the hole, so the outline covers both edges of the ring's band.
        float r_in = s.c - o;
        // An inner radius of 0 or below leaves no hole.
        return r_in <= 0.0f || d2 >= r_in * r_in;
    }
    }
    return false;
}

std::vector<Layer> build_layers(const Crosshair& ch) {
    // h1 is the part of the thickness above and left of the centre line and h2 the rest. Thickness
    // 3 gives h1 1, h2 2 and c 0.5, the middle of the centre pixel. Thickness 2 gives h1 = h2 = 1
    // and c 0, the corner between four pixels.
    const int32_t h1i = ch.thickness / 2;
    const float h1 = static_cast<float>(h1i);
    const float h2 = static_cast<float>(ch.thickness - h1i);
    const float c = (h2 - h1) * 0.5f;
    const float L = static_cast<float>(ch.length);
    const float G = static_cast<float>(ch.gap);

    std::vector<Layer> layers;
    if (ch.circle) {
        const float R = static_cast<float>(ch.circle_radius);
        const float CT = static_cast<float>(ch.circle_thickness);
        // The band is circle_thickness wide and centred on circle_radius.
        layers.push_back({{{ShapeKind::Ring, c, c, R - CT * 0.5f, R + CT * 0.5f}}, ch.circle_color});
    }
    // Length 0 adds no arms layer at all, and so no centre square either.
    if (ch.arms != ArmStyle::Off && ch.length > 0) {
        const ShapeKind kind = ch.arms == ArmStyle::Diagonal ? ShapeKind::Rotated : ShapeKind::Rect;
        Layer lines{{}, ch.color};
        // Top, right, bottom, left, the order of arm_enabled; each arm starts gap beyond the
        // centre square's edge and runs length further.
        const Shape arms[4] = {
            {kind, -h1, -h1 - G - L, h2, -h1 - G, c, c},
            {kind, h2 + G, -h1, h2 + G + L, h2, c, c},
            {kind, -h1, h2 + G, h2, h2 + G + L, c, c},
            {kind, -h1 - G - L, -h1, -h1 - G, h2, c, c},
        };
        bool any = false;
        for (int i = 0; i < 4; ++i) {
            if (!ch.arm_enabled[i]) continue;
            lines.shapes.push_back(arms[i]);
            any = true;
        }
        // With gap 0 or below, the middle is filled by this square. For gap -20, length 1 and
        // thickness 1, the top arm lands at y 19 to 20, so only this square can reach a small
        // image.
        if (ch.gap <= 0 && any) lines.shapes.push_back({kind, -h1, -h1, h2, h2, c, c});
        layers.push_back(std::move(lines));
    }
    if (ch.dot) {
        const float D = static_cast<float>(ch.dot_size);
        if (ch.dot_round) {
            // An inner radius of -1 stays at or below 0 however far the outline grows it, so the
            // dot never has a hole.
            layers.push_back({{{ShapeKind::Ring, c, c, DISC_INNER_RADIUS, D * 0.5f}}, ch.dot_color});
        } else {
            // Keeps the square on whole pixels. For size 3 and thickness 2, s = round(-1.5) = -2,
            // covering -2 to 1. For thickness 3, s = round(-1) = -1, covering -1 to 2.
            const float s = round_half_away(c - D * 0.5f);
            layers.push_back({{{ShapeKind::Rect, s, s, s + D, s + D}}, ch.dot_color});
        }
    }
    return layers;
}

// Takes the largest reach of any part, adds the outline and a margin, and rounds up. Arms count
// whenever the style isn't Off, whatever their flags or length. A negative gap counts as 0, and
// diagonal arms are scaled by 1.5. For a diagonal with gap 100, length 100, thickness 20 and
// outline 5, that gives 220 * 1.5 + 5 + 3 = 338.
int32_t image_half(const Crosshair& ch) {
    float e = MIN_EXTENT;
    if (ch.arms != ArmStyle::Off) {
        const float f = ch.arms == ArmStyle::Diagonal ? DIAGONAL_EXTENT : 1.0f;
        const float g = std::max(static_cast<float>(ch.gap), 0.0f);
        e = std::max(((g + static_cast<float>(ch.length)) + static_cast<float>(ch.thickness)) * f,
                     MIN_EXTENT);
    }
    if (ch.circle)
        e = std::max(e, static_cast<float>(ch.circle_radius) + static_cast<float>(ch.circle_thickness));
    if (ch.dot) e = std::max(e, static_cast<float>(ch.dot_size));
    const float o = ch.outline ? static_cast<float>(ch.outline_thickness) : 0.0f;
    return static_cast<int32_t>(std::ceil((e + o) + IMAGE_MARGIN));
}

// Rounds half away from zero and then clamps, so 127.5 gives 128 and any overshoot stays within a
// byte.
uint8_t to_channel(float v) {
    return static_cast<uint8_t>(std::clamp(round_half_away(v), 0.0f, 255.0f));
}

}  // namespace

CrosshairImage reference_render_crosshair(const Crosshair& ch) {
    CrosshairImage image;
    image.half = image_half(ch);
    // Pixel (i, j) spans x from j - half to j - half + 1, and y likewise, so the pixel at index
    // half starts at the centre point. The zeroed buffer leaves every undrawn pixel fully
    // transparent.
    image.side = 2 * static_cast<size_t>(image.half) + 1;
    image.rgba.assign(image.side * image.side * 4, 0);

    const std::vector<Layer> layers = build_layers(ch);
    const float o = ch.outline ? static_cast<float>(ch.outline_thickness) : 0.0f;

    std::vector<Sample> samples;
    samples.reserve(layers.size() * 2);

    const int32_t side = static_cast<int32_t>(image.side);
    for (int32_t i = 0; i < side; ++i) {
        for (int32_t j = 0; j < side; ++j) {
            const float px = static_cast<float>(j - image.half);
            const float py = static_cast<float>(i - image.half);
            samples.clear();
            for (int pass = 0; pass < 2; ++pass) {
                const bool outline_pass = pass == 0;
                // The outline pass is skipped when outlining is off or its thickness is 0.
                if (outline_pass && o == 0.0f) continue;
                const float grow = outline_pass ? o : 0.0f;
                for (const Layer& layer : layers) {
                    if (layer.shapes.empty()) continue;
                    int n = 0;
                    for (float b : SUBSAMPLE_OFFSETS) {
                        for (float a : SUBSAMPLE_OFFSETS) {
                            const float x = px + a, y = py + b;
                            for (const Shape& s : layer.shapes) {
                                if (inside(s, x, y, grow)) {
                                    ++n;
                                    // Stop at the first shape that holds the point, so overlapping
                                    // shapes count it once.
                                    break;
                                }
                            }
                        }
                    }
                    if (n == 0) continue;
                    Color color = layer.color;
                    if (outline_pass) {
                        color = ch.outline_color;
                        // The outline's alpha scales with its layer's alpha and is truncated: 128
                        // * 128 / 255 gives 64, and a layer of alpha 0 gets an invisible outline.
                        color.a = static_cast<uint8_t>(layer.color.a * ch.outline_color.a / 255);
                    }
                    samples.push_back({static_cast<float>(n) * COVERAGE_STEP, color});
                }
            }
            if (samples.empty()) continue;

            float acc_a = 0.0f, acc_r = 0.0f, acc_g = 0.0f, acc_b = 0.0f;
            for (const Sample& s : samples) {
                // Premultiplied "over" in sample order, each later sample on top. Take green of
                // alpha 128 over its black outline, whose alpha after scaling is also 128. w is
                // about 0.502 both times, so acc_a ends at 0.752 and acc_g at 128, which stores as
                // (0, 170, 0, 192).
                const float w = (static_cast<float>(s.color.a) * s.coverage) / 255.0f;
                acc_a = w + (1.0f - w) * acc_a;
                acc_r = static_cast<float>(s.color.r) * w + (1.0f - w) * acc_r;
                acc_g = static_cast<float>(s.color.g) * w + (1.0f - w) * acc_g;
                acc_b = static_cast<float>(s.color.b) * w + (1.0f - w) * acc_b;
            }
            // A pixel with nothing visible stays clear, which also avoids dividing by zero below.
            if (!(acc_a > 0.0f)) continue;
            uint8_t* p = &image.rgba[(static_cast<size_t>(i) * image.side + static_cast<size_t>(j)) * 4];
            // Divides out the premultiplication to store straight colour.
            p[0] = to_channel(acc_r / acc_a);
            p[1] = to_channel(acc_g / acc_a);
            p[2] = to_channel(acc_b / acc_a);
            p[3] = to_channel(acc_a * 255.0f);
        }
    }
    return image;
}

}  // namespace velkor
