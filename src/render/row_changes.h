// The pixel columns of one image row at which some slot's count of covered
// sample points changes, gathered from the slots' spans and swept left to
// right. Internal to the rasteriser.
#pragma once

#include "render/geometry.h"
#include "render/spans.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace velkor::raster {

// Scratch for one call, reused by every row and left empty by each sweep.
// Allocates once, on construction.
class RowChanges {
public:
    explicit RowChanges(int32_t side)
        : side_(side), deltas_(static_cast<size_t>(side) * MAX_SLOTS, 0), marked_((side + 63) / 64, 0) {}

    // A span [begin, end) of sample columns, repeated on `rows` sample rows,
    // adds to pixel j the number of its columns in [4j, 4j + 4), times `rows`:
    // a rise at the pixels holding its start, a fall at those holding its end.
    void add_span(int slot, Span span, int rows) {
        const int32_t b = span.begin >> 2, br = span.begin & 3;
        const int32_t e = span.end >> 2, er = span.end & 3;
        add(b, slot, (4 - br) * rows);
        add(b + 1, slot, br * rows);
        add(e, slot, (er - 4) * rows);
        add(e + 1, slot, -er * rows);
    }

    // Calls run(from, to, counts) for every stretch of pixels [from, to) over
    // which each slot's count stays the same; counts has MAX_SLOTS entries.
    template <class Run>
    void sweep(Run run) {
        int counts[MAX_SLOTS] = {};
        int32_t from = 0;
        for (size_t w = 0; w < marked_.size(); ++w) {
            while (marked_[w] != 0) {
                const int32_t column = static_cast<int32_t>(w * 64) + std::countr_zero(marked_[w]);
                marked_[w] &= marked_[w] - 1;
                if (column > from) run(from, column, counts);
                int16_t* d = &deltas_[static_cast<size_t>(column) * MAX_SLOTS];
                for (int s = 0; s < MAX_SLOTS; ++s) {
                    counts[s] += d[s];
                    d[s] = 0;
                }
                from = column;
            }
        }
        if (side_ > from) run(from, side_, counts);
    }

private:
    void add(int32_t column, int slot, int delta) {
        if (delta == 0 || column >= side_) return;
        deltas_[static_cast<size_t>(column) * MAX_SLOTS + slot] += static_cast<int16_t>(delta);
        marked_[column >> 6] |= uint64_t{1} << (column & 63);
    }

    int32_t side_;
    std::vector<int16_t> deltas_;   // per column, per slot
    std::vector<uint64_t> marked_;  // one bit per column with a change
};

}  // namespace velkor::raster
