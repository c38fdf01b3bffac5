/*
 * Checks the crosshair settings model: clamp_crosshair pulls each numeric field of a Crosshair
 * into its range and touches nothing else, equality compares every field of Crosshair, Profile and
 * AppConfig, and default_config and a default Crosshair hold fixed starting values. The clamp test
 * is driven by a table of pointers to members. One loop sets a single field of a default
 * Crosshair, clamps it, and compares the whole struct against a default with only that field
 * changed. That catches both wrong bounds and stray writes to other fields.
 */
#include "config/crosshair.h"

#include <gtest/gtest.h>

#include <climits>

namespace velkor {
namespace {

// One row of the clamp table. field is only a label for failure messages, member selects which
// int32_t field of Crosshair is set, and in and out are the value written and the value expected
// after clamping.
struct ClampCase {
    const char* field;
    int32_t Crosshair::*member;
    int32_t in;
    int32_t out;
};

TEST(ClampCrosshair, BringsEachFieldIntoItsRange) {
    // Rows probe one step past each bound, a value on a bound, and the 32-bit extremes. For
    // example, length takes -1 to 0 and 101 to 100, while gap's lower bound is -20, so -21 becomes
    // -20 and -20 stays.
    const ClampCase cases[] = {
        {"length", &Crosshair::length, -1, 0},
        {"length", &Crosshair::length, 101, 100},
        {"length", &Crosshair::length, 0, 0},
        {"thickness", &Crosshair::thickness, 0, 1},
        {"thickness", &Crosshair::thickness, 21, 20},
        {"gap", &Crosshair::gap, -21, -20},
        {"gap", &Crosshair::gap, -20, -20},
        {"gap", &Crosshair::gap, 101, 100},
        {"dot_size", &Crosshair::dot_size, 0, 1},
        {"dot_size", &Crosshair::dot_size, 31, 30},
        {"circle_radius", &Crosshair::circle_radius, 0, 1},
        {"circle_radius", &Crosshair::circle_radius, 151, 150},
        {"circle_thickness", &Crosshair::circle_thickness, 0, 1},
        {"circle_thickness", &Crosshair::circle_thickness, 21, 20},
        {"outline_thickness", &Crosshair::outline_thickness, 0, 1},
        {"outline_thickness", &Crosshair::outline_thickness, 6, 5},
        {"offset_x", &Crosshair::offset_x, -501, -500},
        {"offset_x", &Crosshair::offset_x, 501, 500},
        {"offset_y", &Crosshair::offset_y, -501, -500},
        {"offset_y", &Crosshair::offset_y, 501, 500},
        // The extremes of the 32-bit range land on the bounds.
        {"length", &Crosshair::length, INT32_MIN, 0},
        {"length", &Crosshair::length, INT32_MAX, 100},
        {"thickness", &Crosshair::thickness, INT32_MIN, 1},
        {"thickness", &Crosshair::thickness, INT32_MAX, 20},
        {"gap", &Crosshair::gap, INT32_MIN, -20},
        {"gap", &Crosshair::gap, INT32_MAX, 100},
        {"dot_size", &Crosshair::dot_size, INT32_MIN, 1},
        {"dot_size", &Crosshair::dot_size, INT32_MAX, 30},
        {"circle_radius", &Crosshair::circle_radius, INT32_MIN, 1},
        {"circle_radius", &Crosshair::circle_radius, INT32_MAX, 150},
        {"circle_thickness", &Crosshair::circle_thickness, INT32_MIN, 1},
        {"circle_thickness", &Crosshair::circle_thickness, INT32_MAX, 20},
        {"outline_thickness", &Crosshair::outline_thickness, INT32_MIN, 1},
        {"outline_thickness", &Crosshair::outline_thickness, INT32_MAX, 5},
        {"offset_x", &Crosshair::offset_x, INT32_MIN, -500},
        {"offset_x", &Crosshair::offset_x, INT32_MAX, 500},
        {"offset_y", &Crosshair::offset_y, INT32_MIN, -500},
        {"offset_y", &Crosshair::offset_y, INT32_MAX, 500},
    };
    for (const ClampCase& c : cases) {
        Crosshair x;
        // Only the chosen field of an otherwise default crosshair is written. The whole-struct
        // check below can pass only because every default value already lies in range, which the
        // next test confirms.
        x.*c.member = c.in;
        clamp_crosshair(x);
        EXPECT_EQ(x.*c.member, c.out) << c.field << " from " << c.in;
        // Only that field moved.
        Crosshair expected;
        // The expected value is built the same way, so the comparison fails if clamping moved any
        // field other than member.
        expected.*c.member = c.out;
        EXPECT_EQ(x, expected) << c.field;
    }
}

TEST(ClampCrosshair, ClampsSizesOfPartsSwitchedOff) {
    // Parts that are switched off still have their sizes clamped: dot is false, yet dot_size 50
    // comes down to the bound 30.
    Crosshair x;
    x.dot = false;
    x.dot_size = 50;
    clamp_crosshair(x);
    EXPECT_EQ(x.dot_size, 30);
}

TEST(ClampCrosshair, LeavesClampedAndNonNumericFieldsAlone) {
    Crosshair def;
    // A default crosshair is already within every range, so clamping leaves it equal to
    // Crosshair{}.
    clamp_crosshair(def);
    EXPECT_EQ(def, Crosshair{});

    Crosshair odd;
    odd.arms = ArmStyle::Diagonal;
    odd.arm_enabled = {false, true, false, true};
    odd.color = {1, 2, 3, 0};
    odd.dot = true;
    odd.dot_round = true;
    odd.dot_color = {0, 0, 0, 0};
    odd.circle = true;
    odd.circle_color = {255, 255, 255, 1};
    odd.outline = false;
    odd.outline_color = {9, 8, 7, 6};
    odd.length = 100;
    odd.gap = -20;
    // The odd crosshair gives enum, flag and colour fields unusual values, including zero alpha,
    // and puts length and gap exactly on their bounds (100 and -20). Equality with the copy shows
    // that clamping neither rewrites non-numeric fields nor moves values sitting on a bound.
    const Crosshair before = odd;
    clamp_crosshair(odd);
    EXPECT_EQ(odd, before);
}

TEST(Equality, EveryFieldCounts) {
    Crosshair a, b;
    EXPECT_EQ(a, b);
    // Equality is by value over every field, even one with no visible effect, such as dot_color
    // while dot is off.
    b.dot = false;
    b.dot_color.r = 1;  // invisible, but still a change
    EXPECT_NE(a, b);
    b = a;
    b.arm_enabled[3] = false;
    EXPECT_NE(a, b);
    b = a;
    b.offset_y = 1;
    EXPECT_NE(a, b);

    // Profile names compare byte for byte, so a difference in case alone makes two profiles
    // unequal.
    EXPECT_NE((Profile{"Sniper", a}), (Profile{"sniper", a}));
    EXPECT_EQ((Profile{"Sniper", a}), (Profile{"Sniper", a}));

    AppConfig x = default_config(), y = default_config();
    EXPECT_EQ(x, y);
    // Appending a copy of the first profile changes only the list length, and that alone must make
    // the configs unequal.
    y.profiles.push_back(y.profiles[0]);
    EXPECT_NE(x, y);
    y = x;
    y.keep_running = false;
    EXPECT_NE(x, y);
}

TEST(DefaultConfig, HoldsTheDefaults) {
    const AppConfig c = default_config();
    ASSERT_EQ(c.profiles.size(), 1u);
    EXPECT_EQ(c.profiles[0].name, "My crosshair");
    EXPECT_EQ(c.profiles[0].crosshair, Crosshair{});
    EXPECT_EQ(c.active, 0u);
    EXPECT_TRUE(c.overlay_on);
    // hotkey_vk defaults to 0x77, which the JSON tests see written in decimal as 119.
    EXPECT_EQ(c.hotkey_vk, 0x77u);
    EXPECT_EQ(c.monitor, 0u);
    EXPECT_FALSE(c.hide_from_capture);
    EXPECT_FALSE(c.center_on_window);
    EXPECT_TRUE(c.keep_running);
    // With active 0, active_crosshair yields the first profile's crosshair object itself: the
    // addresses match, so it is not a copy.
    EXPECT_EQ(&active_crosshair(c), &c.profiles[0].crosshair);

    const Crosshair d;
    EXPECT_EQ(d.arms, ArmStyle::Plus);
    EXPECT_EQ(d.length, 6);
    EXPECT_EQ(d.thickness, 2);
    EXPECT_EQ(d.gap, 3);
    EXPECT_EQ(d.color, (Color{0, 255, 0, 255}));
    EXPECT_EQ(d.outline_color, (Color{0, 0, 0, 255}));
    EXPECT_TRUE(d.outline);
    EXPECT_EQ(d.circle_radius, 10);
}

}  // namespace
}  // namespace velkor
