// Renders row by row. For each pixel row, every layer and pass ("slot") turns
// its shapes into spans of covered sample points; the spans' ends become
// events where a slot's per-pixel count changes, and the row is swept from
// event to event. Between two events every pixel has the same counts and so
// the same colour, which is composited once and copied along. The work thus
// follows the shapes' edges; pixels no shape reaches are never visited.
#include "render/render.h"

#include "render/geometry.h"
#include "render/spans.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace velkor {
namespace {

using raster::Geometry;
using raster::Layer;
using raster::MAX_LAYER_SHAPES;
using raster::MAX_LAYERS;
using raster::MAX_SHAPE_SPANS;
using raster::RowRange;
using raster::SampleRow;
using raster::Span;

constexpr float COVERAGE_STEP = 0.0625f;
constexpr int SUB_ROWS = 4;
constexpr int MAX_SLOTS = 2 * MAX_LAYERS;  // an outline and a fill per layer
constexpr int MAX_SLOT_SPANS = MAX_LAYER_SHAPES * MAX_SHAPE_SPANS;
// Each span adds at most four events (two per end) on each sample row.
constexpr int MAX_EVENTS = MAX_SLOTS * SUB_ROWS * MAX_SLOT_SPANS * 4;

// One layer in one pass: its shapes, their growth and the colour its samples get.
struct Slot {
    const Layer* layer;
    float grow;
    Color color;
    RowRange rows;                                // rows any of its shapes may reach
    RowRange shape_rows[MAX_LAYER_SHAPES];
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
            slot = {&layer, grow, color, {g.half * 2 + 1, 0}, {}};
            for (int s = 0; s < layer.shape_count; ++s) {
                const RowRange r = raster::shape_rows(layer.shapes[s], grow, g.half);
                slot.shape_rows[s] = r;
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
    for (int s = 0; s < slot.layer->shape_count; ++s) {
        const RowRange rows = slot.shape_rows[s];
        if (row.pixel_row < rows.first || row.pixel_row >= rows.last) continue;
        n += raster::shape_spans(slot.layer->shapes[s], slot.grow, row, out + n);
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

// A change of one slot's sample count, from pixel `column` on.
struct Event {
    int32_t column;
    int16_t slot;
    int16_t delta;
};

struct EventList {
    Event items[MAX_EVENTS];
    int count = 0;
    void add(int32_t column, int slot, int delta) {
        if (delta != 0) items[count++] = {column, static_cast<int16_t>(slot), static_cast<int16_t>(delta)};
    }
};

// A span [begin, end) of sample columns, repeated on `rows` sample rows, adds
// to pixel j the number of its columns in [4j, 4j + 4), times `rows`.
void add_span_events(EventList& events, int slot, Span span, int rows) {
    const int32_t b = span.begin >> 2, br = span.begin & 3;
    const int32_t e = span.end >> 2, er = span.end & 3;
    events.add(b, slot, (4 - br) * rows);
    events.add(b + 1, slot, br * rows);
    events.add(e, slot, (er - 4) * rows);
    events.add(e + 1, slot, -er * rows);
}

struct Pixel {
    uint8_t rgba[4];
    bool drawn;
};

uint8_t to_channel(float v) { return static_cast<uint8_t>(std::clamp(std::round(v), 0.0f, 255.0f)); }

Pixel composite(const Slots& slots, const int* counts) {
    float a = 0.0f, r = 0.0f, g = 0.0f, b = 0.0f;
    bool any = false;
    for (int s = 0; s < slots.count; ++s) {
        if (counts[s] == 0) continue;
        any = true;
        const Color& c = slots.items[s].color;
        const float k = static_cast<float>(counts[s]) * COVERAGE_STEP;
        const float w = (static_cast<float>(c.a) * k) / 255.0f;
        a = w + (1.0f - w) * a;
        r = static_cast<float>(c.r) * w + (1.0f - w) * r;
        g = static_cast<float>(c.g) * w + (1.0f - w) * g;
        b = static_cast<float>(c.b) * w + (1.0f - w) * b;
    }
    if (!any || !(a > 0.0f)) return {{0, 0, 0, 0}, false};
    return {{to_channel(r / a), to_channel(g / a), to_channel(b / a), to_channel(a * 255.0f)}, true};
}

// The colours of recent count combinations: across rows the same few
// combinations (inside an arm, on its outline) come back again and again.
class CompositeCache {
public:
    explicit CompositeCache(const Slots& slots) : slots_(slots) {
        for (Entry& e : entries_) e.key = EMPTY;
    }
    const Pixel& get(const int* counts) {
        uint32_t key = 0;
        for (int s = 0; s < slots_.count; ++s) key |= static_cast<uint32_t>(counts[s]) << (5 * s);
        Entry& e = entries_[(key * 2654435761u) >> (32 - CACHE_BITS)];
        if (e.key != key) e = {key, composite(slots_, counts)};
        return e.pixel;
    }

private:
    static constexpr int CACHE_BITS = 6;
    static constexpr uint32_t EMPTY = ~0u;  // counts fill at most 30 bits
    struct Entry {
        uint32_t key;
        Pixel pixel;
    };
    const Slots& slots_;
    Entry entries_[1 << CACHE_BITS];
};

void render_row(const Slots& slots, int32_t i, int32_t half, int32_t side, CompositeCache& cache,
                EventList& events, uint8_t* row_pixels) {
    events.count = 0;
    for (int s = 0; s < slots.count; ++s) {
        const Slot& slot = slots.items[s];
        if (i < slot.rows.first || i >= slot.rows.last) continue;
        // Equal neighbouring sample rows (every row of a Plus line) are added once, weighted.
        Span spans[SUB_ROWS][MAX_SLOT_SPANS];
        int span_counts[SUB_ROWS];
        for (int sub = 0; sub < SUB_ROWS; ++sub) {
            const float y = static_cast<float>(i - half) + raster::SUBSAMPLE_OFFSETS[sub];
            span_counts[sub] = slot_spans(slot, {half, 4 * side, i, y}, spans[sub]);
        }
        for (int sub = 0; sub < SUB_ROWS;) {
            int rows = 1;
            while (sub + rows < SUB_ROWS && same_spans(spans[sub], span_counts[sub], spans[sub + rows],
                                                       span_counts[sub + rows]))
                ++rows;
            for (int k = 0; k < span_counts[sub]; ++k) add_span_events(events, s, spans[sub][k], rows);
            sub += rows;
        }
    }
    Event* ev = events.items;
    const int n = events.count;
    std::sort(ev, ev + n, [](const Event& a, const Event& b) { return a.column < b.column; });

    int counts[MAX_SLOTS] = {};
    for (int k = 0; k < n;) {
        const int32_t from = ev[k].column;
        if (from >= side) break;
        for (; k < n && ev[k].column == from; ++k) counts[ev[k].slot] += ev[k].delta;
        const int32_t to = k < n ? std::min(ev[k].column, side) : side;
        const Pixel& px = cache.get(counts);
        if (!px.drawn) continue;
        for (int32_t j = from; j < to; ++j) std::memcpy(row_pixels + 4 * static_cast<size_t>(j), px.rgba, 4);
    }
}

}  // namespace

CrosshairImage render_crosshair(const Crosshair& crosshair) {
    const Geometry geometry = raster::crosshair_geometry(crosshair);
    CrosshairImage image;
    image.half = geometry.half;
    image.side = 2 * static_cast<size_t>(geometry.half) + 1;
    image.rgba.assign(image.side * image.side * 4, 0);

    const Slots slots = build_slots(geometry, crosshair.outline_color);
    if (slots.count == 0) return image;
    int32_t first = static_cast<int32_t>(image.side), last = 0;
    for (int s = 0; s < slots.count; ++s) {
        first = std::min(first, slots.items[s].rows.first);
        last = std::max(last, slots.items[s].rows.last);
    }

    CompositeCache cache(slots);
    EventList events;
    const int32_t side = static_cast<int32_t>(image.side);
    for (int32_t i = first; i < last; ++i)
        render_row(slots, i, geometry.half, side, cache, events,
                   image.rgba.data() + static_cast<size_t>(i) * image.side * 4);
    return image;
}

}  // namespace velkor
