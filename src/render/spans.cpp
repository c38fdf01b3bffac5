#include "render/spans.h"

#include <algorithm>
#include <cmath>

namespace velkor::raster {
namespace {

constexpr double SQRT2 = 1.4142135623730951;

float sample_x(int32_t m, int32_t half) {
    return static_cast<float>((m >> 2) - half) + SUBSAMPLE_OFFSETS[m & 3];
}

// The sample column nearest to x, clamped just outside the row; only a
// starting point for first_true.
int32_t column_near(double x, const PassShape& s) {
    const double m = std::ceil(4.0 * (x + s.half) - 0.5);
    return static_cast<int32_t>(std::clamp(m, -1.0, static_cast<double>(s.columns) + 1.0));
}

// First column in [0, columns] at which `holds` is true, for a test that is
// false up to some column and true from there on (columns if never). Walks
// from the guess, so a guess off by a few columns costs a few tests and
// never changes the answer.
template <class Test>
int32_t first_true(Test holds, int32_t guess, int32_t columns) {
    int32_t m = std::clamp(guess, 0, columns);
    while (m > 0 && holds(m - 1)) --m;
    while (m < columns && !holds(m)) ++m;
    return m;
}

int emit(int32_t begin, int32_t end, Span* out) {
    if (begin >= end) return 0;
    out[0] = {begin, end};
    return 1;
}

// Every row of a rectangle holds the same columns.
Span rect_columns(const PassShape& s) {
    const int32_t h = s.half;
    const int32_t begin = first_true([&](int32_t m) { return s.x0 <= sample_x(m, h); },
                                     column_near(s.x0, s), s.columns);
    const int32_t end = first_true([&](int32_t m) { return !(sample_x(m, h) < s.x1); },
                                   column_near(s.x1, s), s.columns);
    return {begin, end};
}

int rect_spans(const PassShape& s, const SampleRow& row, Span* out) {
    if (!(s.y0 <= row.y && row.y < s.y1)) return 0;
    return emit(s.rect_columns.begin, s.rect_columns.end, out);
}

// Along a row the turned coordinates move monotonically (x' never falls, y'
// never rises as x grows, float rounding included), so each of the four edge
// tests flips once and the shape's points form one span between the flips.
int rotated_spans(const PassShape& s, const SampleRow& row, Span* out) {
    const float qx = s.pivot_x, qy = s.pivot_y;
    const float dy = row.y - qy;
    const int32_t h = s.half;
    auto turned_x = [&](int32_t m) {
        const float dx = sample_x(m, h) - qx;
        return qx + (dx + dy) * INV_SQRT2;
    };
    auto turned_y = [&](int32_t m) {
        const float dx = sample_x(m, h) - qx;
        return qy + (dy - dx) * INV_SQRT2;
    };
    // Where x' reaches an edge e: dx = (e - qx) * sqrt2 - dy; y' reaches e at
    // dx = dy - (e - qy) * sqrt2.
    auto at_dx = [&](double dx) { return column_near(qx + dx, s); };
    const double ddy = dy;
    const int32_t n = s.columns;
    const int32_t left = first_true([&](int32_t m) { return s.x0 <= turned_x(m); },
                                    at_dx((s.x0 - qx) * SQRT2 - ddy), n);
    const int32_t right = first_true([&](int32_t m) { return !(turned_x(m) < s.x1); },
                                     at_dx((s.x1 - qx) * SQRT2 - ddy), n);
    const int32_t below_top = first_true([&](int32_t m) { return turned_y(m) < s.y1; },
                                         at_dx(ddy - (s.y1 - qy) * SQRT2), n);
    const int32_t above_bottom = first_true([&](int32_t m) { return !(s.y0 <= turned_y(m)); },
                                            at_dx(ddy - (s.y0 - qy) * SQRT2), n);
    return emit(std::max(left, below_top), std::min(right, above_bottom), out);
}

int64_t isqrt(int64_t v) {
    int64_t r = static_cast<int64_t>(std::sqrt(static_cast<double>(v)));
    while (r * r > v) --r;
    while ((r + 1) * (r + 1) <= v) ++r;
    return r;
}

int64_t floor_div2(int64_t v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }
int64_t ceil_div2(int64_t v) { return -floor_div2(-v); }

// Sample columns m with |2m + 1 - centre| <= reach, as [first, last).
Span columns_within(int64_t centre, int64_t reach, int32_t columns) {
    const int64_t first = ceil_div2(centre - 1 - reach);
    const int64_t last = floor_div2(centre - 1 + reach) + 1;
    return {static_cast<int32_t>(std::clamp<int64_t>(first, 0, columns)),
            static_cast<int32_t>(std::clamp<int64_t>(last, 0, columns))};
}

// In eighths of a pixel every sample point, centre and grown radius is a whole
// number, and every square and sum of the float test stays below 2^24 for a
// clamped crosshair, so the float test is exact and equals this integer one.
int ring_spans(const PassShape& s, const SampleRow& row, Span* out) {
    const int64_t dy8 = row.y8 - s.ring_cy8;
    const int64_t dy2 = dy8 * dy8;
    const int64_t out2 = s.ring_out8 * s.ring_out8;
    if (out2 < dy2) return 0;
    const Span disc = columns_within(s.ring_centre, isqrt(out2 - dy2), s.columns);
    const int64_t in2 = s.ring_in8 * s.ring_in8;
    if (!s.ring_hole || in2 <= dy2) return emit(disc.begin, disc.end, out);
    // The hole: dx^2 + dy^2 < r_in^2, i.e. |8 dx| <= isqrt(in8^2 - dy8^2 - 1).
    const Span hole = columns_within(s.ring_centre, isqrt(in2 - dy2 - 1), s.columns);
    int n = emit(disc.begin, std::min(disc.end, hole.begin), out);
    n += emit(std::max(disc.begin, hole.end), disc.end, out + n);
    return n;
}

// Rows that can hold a point of the shape, with a row of slack each way that
// dwarfs any float rounding of the edges.
RowRange rows_of(const PassShape& s) {
    double top = 0.0, bottom = 0.0;
    switch (s.kind) {
    case ShapeKind::Rect:
        top = s.y0;
        bottom = s.y1;
        break;
    case ShapeKind::Rotated: {
        // Screen y of the turned rectangle's corners: qy + (u + v) / sqrt2.
        const double u0 = s.x0 - s.pivot_x, u1 = s.x1 - s.pivot_x;
        const double v0 = s.y0 - s.pivot_y, v1 = s.y1 - s.pivot_y;
        top = s.pivot_y + (u0 + v0) / SQRT2;
        bottom = s.pivot_y + (u1 + v1) / SQRT2;
        break;
    }
    case ShapeKind::Ring:
        top = (s.ring_cy8 - s.ring_out8) / 8.0;
        bottom = (s.ring_cy8 + s.ring_out8) / 8.0;
        break;
    }
    const double side = 2.0 * s.half + 1.0;
    const double first = std::clamp(std::floor(top) + s.half - 1.0, 0.0, side);
    const double last = std::clamp(std::ceil(bottom) + s.half + 2.0, 0.0, side);
    return {static_cast<int32_t>(first), static_cast<int32_t>(last)};
}

}  // namespace

PassShape prepare_shape(const Shape& shape, float grow, int32_t half) {
    PassShape s{};
    s.kind = shape.kind;
    s.half = half;
    s.columns = 4 * (2 * half + 1);
    s.pivot_x = shape.pivot_x;
    s.pivot_y = shape.pivot_y;
    if (shape.kind == ShapeKind::Ring) {
        const float r_out = shape.y1 + grow;
        const float r_in = shape.x1 - grow;
        s.ring_centre = 8 * static_cast<int64_t>(half) + std::lround(8.0f * shape.x0);
        s.ring_cy8 = std::lround(8.0f * shape.y0);
        s.ring_out8 = std::lround(8.0f * r_out);
        s.ring_in8 = std::lround(8.0f * r_in);
        s.ring_hole = !(r_in <= 0.0f);
    } else {
        s.x0 = shape.x0 - grow;
        s.y0 = shape.y0 - grow;
        s.x1 = shape.x1 + grow;
        s.y1 = shape.y1 + grow;
        if (shape.kind == ShapeKind::Rect) s.rect_columns = rect_columns(s);
    }
    s.rows = rows_of(s);
    return s;
}

int shape_spans(const PassShape& shape, const SampleRow& row, Span* out) {
    switch (shape.kind) {
    case ShapeKind::Rect: return rect_spans(shape, row, out);
    case ShapeKind::Rotated: return rotated_spans(shape, row, out);
    case ShapeKind::Ring: return ring_spans(shape, row, out);
    }
    return 0;
}

}  // namespace velkor::raster
