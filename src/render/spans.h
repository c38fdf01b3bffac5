// Which sample points of one row of sample points a shape holds, found from
// its edges instead of by testing every point. The result is exactly the set
// of points the per-point inside test accepts (the same float arithmetic
// decides at every edge), so the image does not change by a single byte.
#pragma once

#include "render/geometry.h"

#include <cstdint>

namespace velkor::raster {

// Sample columns are numbered across the image, 4 per pixel: column m is the
// point at x = (m / 4 - half) + SUBSAMPLE_OFFSETS[m % 4].
struct SampleRow {
    int32_t half;
    int32_t columns;  // 4 x side
    int32_t pixel_row;
    float y;  // (pixel_row - half) + one of SUBSAMPLE_OFFSETS
};

// Half-open range [begin, end) of sample columns.
struct Span {
    int32_t begin, end;
};

// At most two spans: a ring's row may pass through its hole.
inline constexpr int MAX_SHAPE_SPANS = 2;

// Writes the spans of the shape (grown by `grow`) on the row, clipped to the
// image, into `out`; returns how many.
int shape_spans(const Shape& shape, float grow, const SampleRow& row, Span* out);

// Pixel rows [first, last) outside which the grown shape holds no sample
// point; generous by a row or two, clipped to the image.
struct RowRange {
    int32_t first, last;
};
RowRange shape_rows(const Shape& shape, float grow, int32_t half);

}  // namespace velkor::raster
