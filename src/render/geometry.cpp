/*
 * Turns a clamped crosshair into coloured layers of shapes in pixel coordinates around the image
 * centre, plus the half size of the square image and the outline growth. Layers are appended in a
 * fixed order (circle, lines, dot), each only when enabled, so layer_count runs from 0 to 3 and
 * later layers draw over earlier ones. The rasteriser reads half and outline to size the image and
 * the outline pass.
 */
#include "render/geometry.h"

#include <algorithm>
#include <cmath>

namespace velkor::raster {
namespace {

constexpr float DIAGONAL_EXTENT = 1.5f;
constexpr float IMAGE_MARGIN = 3.0f;
constexpr float MIN_EXTENT = 2.0f;
constexpr float DISC_INNER_RADIUS = -1.0f;

void add_shape(Layer& layer, const Shape& shape) { layer.shapes[layer.shape_count++] = shape; }

// Farthest reach of any part, plus the outline and a 3 px margin, rounded up. E.g. gap 4, length
// 6, thickness 2, straight arms and outline 1 give ceil(12+1+3) = 16. The 1.5 factor covers the
// diagonal reach of about 1.41.
int32_t image_half(const Crosshair& ch, float outline) {
    float e = MIN_EXTENT;
    if (ch.arms != ArmStyle::Off) {
        const float f = ch.arms == ArmStyle::Diagonal ? DIAGONAL_EXTENT : 1.0f;
        // A negative gap never shrinks the image.
        const float g = std::max(static_cast<float>(ch.gap), 0.0f);
        e = std::max(((g + static_cast<float>(ch.length)) + static_cast<float>(ch.thickness)) * f,
                     MIN_EXTENT);
    }
    if (ch.circle)
        e = std::max(e, static_cast<float>(ch.circle_radius) + static_cast<float>(ch.circle_thickness));
    if (ch.dot) e = std::max(e, static_cast<float>(ch.dot_size));
    return static_cast<int32_t>(std::ceil((e + outline) + IMAGE_MARGIN));
}

}  // namespace

Geometry crosshair_geometry(const Crosshair& ch) {
    Geometry g;
    g.outline = ch.outline ? static_cast<float>(ch.outline_thickness) : 0.0f;
    g.half = image_half(ch, g.outline);

    // Even thickness centres the crosshair on a pixel corner, odd on a pixel.
    const int32_t h1i = ch.thickness / 2;
    const float h1 = static_cast<float>(h1i);
    const float h2 = static_cast<float>(ch.thickness - h1i);
    // E.g. thickness 3 gives h1 1, h2 2 and c 0.5, so the lines span -1 to 2 around the pixel
    // centre 0.5; thickness 2 gives c 0, a pixel corner.
    const float c = (h2 - h1) * 0.5f;
    const float L = static_cast<float>(ch.length);
    const float G = static_cast<float>(ch.gap);

    if (ch.circle) {
        const float R = static_cast<float>(ch.circle_radius);
        const float CT = static_cast<float>(ch.circle_thickness);
        Layer& circle = g.layers[g.layer_count++];
        circle.color = ch.circle_color;
        // A band of width CT centred on radius R, e.g. R 10, CT 2 spans 9 to 11.
        add_shape(circle, {ShapeKind::Ring, c, c, R - CT * 0.5f, R + CT * 0.5f});
    }
    // Zero-length arms add no layer.
    if (ch.arms != ArmStyle::Off && ch.length > 0) {
        const ShapeKind kind = ch.arms == ArmStyle::Diagonal ? ShapeKind::Rotated : ShapeKind::Rect;
        Layer& lines = g.layers[g.layer_count++];
        lines.color = ch.color;
        // Top, right, bottom, left; a negative gap lets them reach across the centre.
        const Shape arms[4] = {
            {kind, -h1, -h1 - G - L, h2, -h1 - G, c, c},
            {kind, h2 + G, -h1, h2 + G + L, h2, c, c},
            {kind, -h1, h2 + G, h2, h2 + G + L, c, c},
            {kind, -h1 - G - L, -h1, -h1 - G, h2, c, c},
        };
        for (int i = 0; i < 4; ++i)
            if (ch.arm_enabled[i]) add_shape(lines, arms[i]);
        // The arms start at the centre square's edges and never cover it, so it is filled here
        // when the gap is 0 or below and at least one arm is drawn.
        if (ch.gap <= 0 && lines.shape_count > 0) add_shape(lines, {kind, -h1, -h1, h2, h2, c, c});
    }
    if (ch.dot) {
        const float D = static_cast<float>(ch.dot_size);
        Layer& dot = g.layers[g.layer_count++];
        dot.color = ch.dot_color;
        if (ch.dot_round) {
            // Inner radius -1 leaves no hole: a disc of diameter D.
            add_shape(dot, {ShapeKind::Ring, c, c, DISC_INNER_RADIUS, D * 0.5f});
        } else {
            // Keeps the square on whole pixels, e.g. D 4 and c 0.5 give s = round(-1.5) = -2, so
            // the square spans -2 to 2.
            const float s = std::round(c - D * 0.5f);  // halves away from zero
            add_shape(dot, {ShapeKind::Rect, s, s, s + D, s + D});
        }
    }
    return g;
}

}  // namespace velkor::raster
