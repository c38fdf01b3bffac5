// The crosshair's drawing in figures: image size, and the shapes of its
// circle, lines and dot layers in drawing order. Internal to the rasteriser.
#pragma once

#include "config/crosshair.h"

#include <array>
#include <cstdint>

namespace velkor::raster {

// Sample points inside a pixel, the same in x and y: a 4 x 4 grid.
inline constexpr float SUBSAMPLE_OFFSETS[4] = {0.125f, 0.375f, 0.625f, 0.875f};
inline constexpr float INV_SQRT2 = 0.70710677f;  // nearest float to 1/sqrt(2)

enum class ShapeKind : uint8_t { Rect = 0, Rotated = 1, Ring = 2 };

// Rect and Rotated: the rectangle [x0, x1) x [y0, y1), Rotated turned 45
// degrees clockwise about the pivot. Ring: centre (x0, y0), inner radius x1,
// outer radius y1; an inner radius of 0 or below leaves no hole.
struct Shape {
    ShapeKind kind;
    float x0, y0, x1, y1;
    float pivot_x = 0.0f, pivot_y = 0.0f;
};

// Four arms and the centre square make the largest layer.
inline constexpr int MAX_LAYER_SHAPES = 5;
inline constexpr int MAX_LAYERS = 3;
// A slot is one layer in one pass: outlines of all layers, then their fills.
inline constexpr int MAX_SLOTS = 2 * MAX_LAYERS;

struct Layer {
    std::array<Shape, MAX_LAYER_SHAPES> shapes;
    int shape_count = 0;
    Color color;
};

struct Geometry {
    int32_t half = 0;
    float outline = 0.0f;  // outline growth; 0 when the outline is off
    std::array<Layer, MAX_LAYERS> layers;
    int layer_count = 0;
};

// Requires a clamped crosshair.
Geometry crosshair_geometry(const Crosshair& crosshair);

}  // namespace velkor::raster
