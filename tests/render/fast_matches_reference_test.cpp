// render_crosshair skips pixels and sample points it can prove empty or full;
// these tests hold it to the plain per-sample renderer byte for byte, on the
// cases that matter and on thousands of random clamped crosshairs.
#include "render/render.h"

#include "reference_render.h"
#include "render_test_util.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace velkor {
namespace {

// Prints the arm, dot, circle and outline fields, with colours as r/g/b/a, so a failing case can
// be rebuilt from the message. arm_enabled prints as four 0/1 digits.
std::string describe(const Crosshair& c) {
    auto col = [](const Color& k) {
        std::ostringstream os;
        // The casts make uint8_t print as numbers rather than as characters.
        os << int(k.r) << '/' << int(k.g) << '/' << int(k.b) << '/' << int(k.a);
        return os.str();
    };
    std::ostringstream os;
    os << "arms " << int(c.arms) << " flags " << c.arm_enabled[0] << c.arm_enabled[1] << c.arm_enabled[2]
       << c.arm_enabled[3] << " length " << c.length << " thickness " << c.thickness << " gap " << c.gap
       << " color " << col(c.color) << " dot " << c.dot << " size " << c.dot_size << " round " << c.dot_round
       << " color " << col(c.dot_color) << " circle " << c.circle << " radius " << c.circle_radius
       << " thickness " << c.circle_thickness << " color " << col(c.circle_color) << " outline " << c.outline
       << " thickness " << c.outline_thickness << " color " << col(c.outline_color);
    return os.str();
}

// Empty when equal, else where and how the images first differ.
std::string first_difference(const CrosshairImage& fast, const CrosshairImage& ref) {
    std::ostringstream os;
    // Sizes are compared first, so the pixel loop below never reads past either buffer.
    if (fast.side != ref.side || fast.half != ref.half || fast.rgba.size() != ref.rgba.size()) {
        os << "size: fast side " << fast.side << " half " << fast.half << ", reference side " << ref.side
           << " half " << ref.half;
        return os.str();
    }
    // Steps one RGBA pixel at a time. i / 4 is the pixel index, which the shared side splits into
    // row and column. Example: side 21 and i = 100 give pixel 25, row 1, column 4.
    for (size_t i = 0; i < ref.rgba.size(); i += 4) {
        if (std::equal(&ref.rgba[i], &ref.rgba[i] + 4, &fast.rgba[i])) continue;
        const int row = static_cast<int>(i / 4 / ref.side), col = static_cast<int>(i / 4 % ref.side);
        os << "pixel row " << row << " column " << col << ": fast " << pixel(fast, row, col) << ", reference "
           << pixel(ref, row, col);
        return os.str();
    }
    return {};
}

void expect_same(const Crosshair& ch) {
    const std::string diff = first_difference(render_crosshair(ch), reference_render_crosshair(ch));
    EXPECT_TRUE(diff.empty()) << diff << "\n  for " << describe(ch);
}

std::vector<Crosshair> edge_cases() {
    std::vector<Crosshair> cases;
    // Each case starts from a default Crosshair and edits only the named fields; the defaults fill
    // the rest.
    auto add = [&cases](auto edit) {
        Crosshair c;
        edit(c);
        cases.push_back(c);
    };
    add([](Crosshair&) {});
    add([](Crosshair& c) { c.arms = ArmStyle::Off, c.outline = false; });
    add([](Crosshair& c) { c.arms = ArmStyle::Off; });
    // Zero length leaves the arms enabled but gives them nothing to draw.
    add([](Crosshair& c) { c.length = 0; });
    add([](Crosshair& c) { c.arm_enabled = {false, false, false, false}, c.gap = -3; });
    // Large diagonal arms far from the centre, with a thick outline.
    add([](Crosshair& c) {
        c.arms = ArmStyle::Diagonal, c.gap = 100, c.length = 100, c.thickness = 20, c.outline_thickness = 5;
    });
    add([](Crosshair& c) {
        c.gap = 100, c.length = 100, c.thickness = 20, c.circle = true, c.circle_radius = 150;
        c.circle_thickness = 20, c.dot = true, c.dot_size = 30, c.outline_thickness = 5;
    });
    add([](Crosshair& c) { c.arms = ArmStyle::Diagonal, c.length = 7; });
    // Negative gaps with the smallest arms, plain and diagonal, with and without an outline.
    add([](Crosshair& c) { c.gap = -20, c.length = 1, c.thickness = 1, c.outline = false; });
    add([](Crosshair& c) { c.arms = ArmStyle::Diagonal, c.gap = -20, c.length = 1, c.thickness = 1; });
    // Small square and round dots, paired with thicknesses 2 and 3.
    for (int32_t t : {2, 3}) {
        add([t](Crosshair& c) { c.arms = ArmStyle::Off, c.thickness = t, c.dot = true, c.dot_size = 3; });
        add([t](Crosshair& c) {
            c.arms = ArmStyle::Off, c.thickness = t, c.dot = true, c.dot_round = true, c.dot_size = 2;
            c.outline = false;
        });
    }
    // Partly transparent arms, with and without a partly transparent outline, then fully
    // transparent arms over an opaque outline.
    add([](Crosshair& c) { c.color = {0, 255, 0, 128}; });
    add([](Crosshair& c) { c.color = {0, 255, 0, 128}, c.outline_color.a = 128; });
    add([](Crosshair& c) { c.color.a = 0, c.outline_color = {255, 255, 255, 255}; });
    add([](Crosshair& c) {
        c.circle = true, c.circle_radius = 6, c.circle_thickness = 2, c.circle_color = {255, 0, 0, 255};
    });
    // A thin ring whose grown inner radius reaches 0: its outline is a disc.
    add([](Crosshair& c) {
        c.arms = ArmStyle::Off, c.circle = true, c.circle_radius = 3, c.circle_thickness = 2;
        c.outline_thickness = 5;
    });
    // The largest ring alone, with arms off.
    add([](Crosshair& c) { c.arms = ArmStyle::Off, c.circle = true, c.circle_radius = 150; });
    return cases;
}

TEST(RenderFastMatchesReference, EdgeCases) {
    for (const Crosshair& ch : edge_cases()) expect_same(ch);
}

// SplitMix64: the same sequence from every standard library.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        // Each call advances the state by a fixed step and scrambles it, so one seed always gives
        // one sequence.
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Maps into [lo, hi] inclusive by modulo. Example: in(-2, 24) is -2 + next() % 27.
    int32_t in(int32_t lo, int32_t hi) { return lo + static_cast<int32_t>(next() % uint64_t(hi - lo + 1)); }
    bool flip() { return next() & 1; }
    // Alpha is 0 or 255 one time in four each and uniform otherwise, so fully transparent and
    // fully opaque colours come up often.
    uint8_t alpha() {
        switch (in(0, 3)) {
        case 0: return 0;
        case 1: return 255;
        default: return static_cast<uint8_t>(in(0, 255));
        }
    }
    Color color() {
        return {static_cast<uint8_t>(in(0, 255)), static_cast<uint8_t>(in(0, 255)),
                static_cast<uint8_t>(in(0, 255)), alpha()};
    }

private:
    uint64_t state_;
};

// Values a little beyond every clamp range, then clamped. Most crosshairs are
// small, which keeps the reference quick; one in 32 may take any size.
Crosshair random_crosshair(Random& rnd) {
    const bool large = rnd.in(0, 31) == 0;
    Crosshair c;
    c.arms = static_cast<ArmStyle>(rnd.in(0, 2));
    for (bool& f : c.arm_enabled) f = rnd.in(0, 4) != 0;
    c.length = rnd.in(-2, large ? 105 : 24);
    c.thickness = rnd.in(0, 21);
    c.gap = rnd.in(-21, large ? 105 : 12);
    c.color = rnd.color();
    c.dot = rnd.flip();
    c.dot_size = rnd.in(0, 31);
    c.dot_round = rnd.flip();
    c.dot_color = rnd.color();
    c.circle = rnd.in(0, 2) == 0;
    c.circle_radius = rnd.in(0, large ? 155 : 40);
    c.circle_thickness = rnd.in(0, 21);
    c.circle_color = rnd.color();
    c.outline = rnd.flip();
    c.outline_thickness = rnd.in(0, 6);
    c.outline_color = rnd.color();
    c.offset_x = rnd.in(-600, 600);
    c.offset_y = rnd.in(-600, 600);
    // Clamping last means both renderers see the same clamped values.
    clamp_crosshair(c);
    return c;
}

TEST(RenderFastMatchesReference, RandomClampedCrosshairs) {
    // The fixed seed gives the same 3000 crosshairs on every run, so a failing index can be
    // reproduced.
    Random rnd(0x5EED'CAFE'F00Dull);
    for (int n = 0; n < 3000; ++n) {
        const Crosshair ch = random_crosshair(rnd);
        const std::string diff = first_difference(render_crosshair(ch), reference_render_crosshair(ch));
        // ASSERT stops at the first mismatch, leaving one message that names the case index and
        // its fields.
        ASSERT_TRUE(diff.empty()) << "crosshair " << n << ": " << diff << "\n  for " << describe(ch);
    }
}

}  // namespace
}  // namespace velkor
