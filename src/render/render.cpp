// Renders row by row. For each pixel row, every layer in every pass (a
// "slot") turns its shapes into spans of covered sample points; the spans'
// ends mark the columns where a slot's per-pixel count changes, and the row
// is swept from mark to mark. Between two marks every pixel has the same
// counts and so the same colour, which is composited once and copied along.
// The work thus follows the shapes' edges; pixels no shape reaches are never
// visited, and nothing is allocated per pixel or per row.
#include "render/render.h"

#include "render/composite.h"
#include "render/geometry.h"
#include "render/row_changes.h"
#include "render/spans.h"

#include <algorithm>
#include <cstring>

namespace velkor {
namespace {

using raster::Compositor;
using raster::Geometry;
using raster::Layer;
using raster::MAX_LAYER_SHAPES;
using raster::MAX_SHAPE_SPANS;
using raster::MAX_SLOTS;
using raster::PassShape;
using raster::Pixel;
using raster::RowChanges;
using raster::RowRange;
using raster::SampleRow;
using raster::Span;

constexpr int SUB_ROWS = 4;
constexpr int MAX_SLOT_SPANS = MAX_LAYER_SHAPES * MAX_SHAPE_SPANS;

// One layer in one pass: its shapes readied for the pass and the colour its
// samples get.
struct Slot {
    PassShape shapes[MAX_LAYER_SHAPES];
    int shape_count;
    Color color;
    RowRange rows;  // rows any of its shapes may reach
};

struct Slots {
    Slot items[MAX_SLOTS];
    int count = 0;
};

// Outlines of every layer first, then the fills, in layer order: the order in
// which the samples are composited.
Slots build_slots(const Geometry& g, Color outline_color) {
    Slots slots;
    for (int pass = 0; pass < 2; ++pass) {
        const bool outline_pass = pass == 0;
        if (outline_pass && g.outline == 0.0f) continue;
        const float grow = outline_pass ? g.outline : 0.0f;
        for (int l = 0; l < g.layer_count; ++l) {
            const Layer& layer = g.layers[l];
            if (layer.shape_count == 0) continue;
            Color color = layer.color;
            if (outline_pass) {
                color = outline_color;
                color.a = static_cast<uint8_t>(layer.color.a * outline_color.a / 255);
            }
            // A sample of alpha 0 leaves every accumulator exactly as it was.
            if (color.a == 0) continue;
            Slot& slot = slots.items[slots.count++];
            slot.shape_count = layer.shape_count;
            slot.color = color;
            slot.rows = {2 * g.half + 1, 0};
            for (int s = 0; s < layer.shape_count; ++s) {
                slot.shapes[s] = raster::prepare_shape(layer.shapes[s], grow, g.half);
                const RowRange r = slot.shapes[s].rows;
                slot.rows = {std::min(slot.rows.first, r.first), std::max(slot.rows.last, r.last)};
            }
        }
    }
    return slots;
}

// The spans of a slot on one sample row: the union of its shapes' spans,
// sorted and merged, so a point inside several shapes counts once.
int slot_spans(const Slot& slot, const SampleRow& row, Span* out) {
    int n = 0;
    for (int s = 0; s < slot.shape_count; ++s) {
        const RowRange rows = slot.shapes[s].rows;
        if (row.pixel_row < rows.first || row.pixel_row >= rows.last) continue;
        n += raster::shape_spans(slot.shapes[s], row, out + n);
    }
    std::sort(out, out + n, [](const Span& a, const Span& b) { return a.begin < b.begin; });
    int merged = 0;
    for (int i = 0; i < n; ++i) {
        if (merged > 0 && out[i].begin <= out[merged - 1].end)
            out[merged - 1].end = std::max(out[merged - 1].end, out[i].end);
        else
            out[merged++] = out[i];
    }
    return merged;
}

bool same_spans(const Span* a, int na, const Span* b, int nb) {
    return na == nb && std::equal(a, a + na, b, [](const Span& x, const Span& y) {
               return x.begin == y.begin && x.end == y.end;
           });
}

// Copies one pixel along a stretch by doubling: a few copies, whatever its length.
void fill_pixels(uint8_t* dst, const uint8_t* rgba, int32_t count) {
    const size_t total = 4 * static_cast<size_t>(count);
    std::memcpy(dst, rgba, 4);
    for (size_t done = 4; done < total;) {
        const size_t n = std::min(done, total - done);
        std::memcpy(dst + done, dst, n);
        done += n;
    }
}

void render_row(const Slots& slots, int32_t i, int32_t half, Compositor& compositor, RowChanges& changes,
                uint8_t* row_pixels) {
    for (int s = 0; s < slots.count; ++s) {
        const Slot& slot = slots.items[s];
        if (i < slot.rows.first || i >= slot.rows.last) continue;
        // Equal neighbouring sample rows (every row of a Plus line) are added once, weighted.
        Span spans[SUB_ROWS][MAX_SLOT_SPANS];
        int span_counts[SUB_ROWS];
        for (int sub = 0; sub < SUB_ROWS; ++sub) {
            const float y = static_cast<float>(i - half) + raster::SUBSAMPLE_OFFSETS[sub];
            span_counts[sub] = slot_spans(slot, {i, y, 8 * (i - half) + 2 * sub + 1}, spans[sub]);
        }
        for (int sub = 0; sub < SUB_ROWS;) {
            int rows = 1;
            while (sub + rows < SUB_ROWS && same_spans(spans[sub], span_counts[sub], spans[sub + rows],
                                                       span_counts[sub + rows]))
                ++rows;
            for (int k = 0; k < span_counts[sub]; ++k) changes.add_span(s, spans[sub][k], rows);
            sub += rows;
        }
    }
    changes.sweep([&](int32_t from, int32_t to, const int* counts) {
        const Pixel& px = compositor.pixel(counts);
        if (px.drawn) fill_pixels(row_pixels + 4 * static_cast<size_t>(from), px.rgba, to - from);
    });
}

}  // namespace

CrosshairImage render_crosshair(const Crosshair& crosshair) {
    // Callers pass a clamped crosshair, for which this changes nothing; it
    // keeps every size inside the ranges the arithmetic below relies on.
    Crosshair clamped = crosshair;
    clamp_crosshair(clamped);
    const Geometry geometry = raster::crosshair_geometry(clamped);
    CrosshairImage image;
    image.half = geometry.half;
    image.side = 2 * static_cast<size_t>(geometry.half) + 1;
    image.rgba.assign(image.side * image.side * 4, 0);

    const Slots slots = build_slots(geometry, clamped.outline_color);
    if (slots.count == 0) return image;
    int32_t first = static_cast<int32_t>(image.side), last = 0;
    for (int s = 0; s < slots.count; ++s) {
        first = std::min(first, slots.items[s].rows.first);
        last = std::max(last, slots.items[s].rows.last);
    }

    Color colors[MAX_SLOTS];
    for (int s = 0; s < slots.count; ++s) colors[s] = slots.items[s].color;
    Compositor compositor(colors, slots.count);
    RowChanges changes(static_cast<int32_t>(image.side));
    for (int32_t i = first; i < last; ++i)
        render_row(slots, i, geometry.half, compositor, changes,
                   image.rgba.data() + static_cast<size_t>(i) * image.side * 4);
    return image;
}

}  // namespace velkor
