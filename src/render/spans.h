// Which sample points of one row of sample points a shape holds, found from
// its edges instead of by testing every point. The result is exactly the set
// of points the per-point inside test accepts: rectangles and turned
// rectangles are decided at their edges by that very float test, rings by an
// integer test that is provably equal to it. Internal to the rasteriser.
#pragma once

#include "render/geometry.h"

#include <cstdint>

namespace velkor::raster {

// Sample columns are numbered across the image, 4 per pixel: column m is the
// point at x = (m / 4 - half) + SUBSAMPLE_OFFSETS[m % 4].
struct SampleRow {
    int32_t pixel_row;
    float y;     // (pixel_row - half) + one of SUBSAMPLE_OFFSETS
    int32_t y8;  // 8 x y, a whole number
};

// Half-open range [begin, end) of sample columns.
struct Span {
    int32_t begin, end;
};

// Pixel rows [first, last).
struct RowRange {
    int32_t first, last;
};

// One shape readied for one pass: its edges grown, the rows it may reach and
// what stays the same from row to row.
struct PassShape {
    ShapeKind kind;
    int32_t half;
    int32_t columns;  // 4 x side
    float x0, y0, x1, y1;
    float pivot_x, pivot_y;
    RowRange rows;  // generous by a row or two, clipped to the image
    Span rect_columns;
    // A ring in eighths of a pixel: 8 x (sample x - centre x) = 2m + 1 -
    // ring_centre for column m; no hole when the grown inner radius is <= 0.
    int64_t ring_centre, ring_cy8, ring_out8, ring_in8;
    bool ring_hole;
};

PassShape prepare_shape(const Shape& shape, float grow, int32_t half);

// At most two spans: a ring's row may pass through its hole.
inline constexpr int MAX_SHAPE_SPANS = 2;

// Writes the shape's spans on the row, clipped to the image, into `out`;
// returns how many.
int shape_spans(const PassShape& shape, const SampleRow& row, Span* out);

}  // namespace velkor::raster
