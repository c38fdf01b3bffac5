// The overlay's pure decisions: monitor entries and order, target choice,
// window position, placement text, timer cadences, overlap, premultiplication.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "overlay/monitor_list.h"
#include "overlay/overlay_timing.h"
#include "overlay/placement.h"
#include "overlay/premultiply.h"
#include "overlay/rect.h"

namespace velkor {
namespace {

// Builds a MonitorEntry straight from a Rect, without going through make_monitor_entry's label
// rules.
MonitorEntry entry(const char* label, Rect r, bool primary) {
    return MonitorEntry{label, r.left, r.top, r.right, r.bottom, primary};
}

// The label is the device field cut at the first NUL or after 32 units, with every "\\\\.\\"
// removed. It is followed by " (width x height)" taken from the rectangle. Lone surrogates become
// U+FFFD.
TEST(MonitorEntryTest, LabelFromDeviceFieldAndRectangle) {
    const std::u16string full32 = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";  // no NUL at all
    struct Case {
        std::u16string field;
        Rect rect;
        std::string label;
    } cases[] = {
        {std::u16string(u"\\\\.\\DISPLAY1\0garbage", 20), {0, 0, 1920, 1080}, "DISPLAY1 (1920x1080)"},
        {u"\\\\.\\DISPLAY2", {-1280, 0, 0, 1024}, "DISPLAY2 (1280x1024)"},
        {full32 + u"overflow", {0, 0, 800, 600}, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345 (800x600)"},
        {std::u16string(u"A") + char16_t(0xD800) + u"B", {0, 0, 10, 10}, "A\xEF\xBF\xBD" "B (10x10)"},
        // Every occurrence goes, left to right without overlaps; nothing is rescanned.
        {u"\\\\.\\X\\\\.\\Y", {0, 0, 1, 1}, "XY (1x1)"},
        {u"\\\\\\.\\\\Z", {0, 0, 1, 1}, "\\\\Z (1x1)"},
        {u"", {0, 0, 1, 1}, " (1x1)"},
    };
    for (const Case& c : cases) {
        const MonitorEntry m = make_monitor_entry(c.field, c.rect, true);
        EXPECT_EQ(m.label, c.label);
        EXPECT_EQ((Rect{m.left, m.top, m.right, m.bottom}), c.rect);
        EXPECT_TRUE(m.primary);
    }
}

// The sort is stable: only the primary monitor moves to the front, and the others keep their
// order.
TEST(MonitorEntryTest, PrimaryFirstKeepsEnumerationOrder) {
    std::vector<MonitorEntry> list = {entry("A", {}, false), entry("B", {}, true), entry("C", {}, false),
                                      entry("D", {}, false)};
    sort_primary_first(list);
    std::string order;
    for (const MonitorEntry& m : list) order += m.label;
    EXPECT_EQ(order, "BACD");
}

// Labels and primary flags are ignored. A differing count or any one coordinate changed by 1
// counts as a change.
TEST(MonitorEntryTest, RefreshComparesCountAndRectanglesOnly) {
    const std::vector<MonitorEntry> stored = {entry("A", {0, 0, 1920, 1080}, true),
                                              entry("B", {1920, 0, 3840, 1080}, false)};
    std::vector<MonitorEntry> relabelled = stored;
    relabelled[0].label = "renamed";
    relabelled[0].primary = false;
    relabelled[1].primary = true;
    EXPECT_FALSE(monitor_rects_changed(stored, stored));
    EXPECT_FALSE(monitor_rects_changed(stored, relabelled));
    EXPECT_TRUE(monitor_rects_changed(stored, {stored[0]}));
    EXPECT_TRUE(monitor_rects_changed({}, stored));
    for (int field = 0; field < 4; ++field) {
        std::vector<MonitorEntry> moved = stored;
        int32_t* f[] = {&moved[1].left, &moved[1].top, &moved[1].right, &moved[1].bottom};
        *f[field] += 1;
        EXPECT_TRUE(monitor_rects_changed(stored, moved)) << field;
    }
}

// An index past the end, even UINT64_MAX, falls back to the first entry; only an empty list gives
// nullopt.
TEST(PlacementTest, MonitorIndexPastTheEndUsesTheFirst) {
    const std::vector<MonitorEntry> list = {entry("P", {0, 0, 1920, 1080}, true),
                                            entry("S", {-1280, 0, 0, 1024}, false)};
    EXPECT_EQ(monitor_rect(list, 0), (Rect{0, 0, 1920, 1080}));
    EXPECT_EQ(monitor_rect(list, 1), (Rect{-1280, 0, 0, 1024}));
    EXPECT_EQ(monitor_rect(list, 2), (Rect{0, 0, 1920, 1080}));
    EXPECT_EQ(monitor_rect(list, UINT64_MAX), (Rect{0, 0, 1920, 1080}));
    EXPECT_EQ(monitor_rect({}, 0), std::nullopt);
}

// With centring on a window, the label is always TARGET_GAME_WINDOW, even when the monitor
// rectangle is used. A foreign client qualifies only when both sides exceed 100, and only a
// qualifying one replaces the remembered game rectangle. When our own window or nothing is in
// front, the last game rectangle is used if there is one.
TEST(PlacementTest, TargetChoice) {
    const Rect monitor{0, 0, 1920, 1080};
    const Rect old_game{100, 100, 900, 700};
    const Rect big{200, 150, 1565, 917};
    struct Case {
        const char* name;
        bool center_on_window;
        Foreground fg;
        std::optional<Rect> client;
        std::optional<Rect> game_before;
        Rect target;
        std::string_view label;
        std::optional<Rect> game_after;
    } cases[] = {
        {"off ignores the game window", false, Foreground::Foreign, big, old_game, monitor, TARGET_MONITOR, old_game},
        {"own window, nothing seen yet", true, Foreground::NoneOrOwn, std::nullopt, std::nullopt, monitor,
         TARGET_GAME_WINDOW, std::nullopt},
        {"own window keeps the last game", true, Foreground::NoneOrOwn, std::nullopt, old_game, old_game,
         TARGET_GAME_WINDOW, old_game},
        {"large foreign window", true, Foreground::Foreign, big, old_game, big, TARGET_GAME_WINDOW, big},
        {"100 x 900 does not count", true, Foreground::Foreign, Rect{0, 0, 100, 900}, old_game, monitor,
         TARGET_GAME_WINDOW, old_game},
        {"900 x 100 does not count", true, Foreground::Foreign, Rect{0, 0, 900, 100}, std::nullopt, monitor,
         TARGET_GAME_WINDOW, std::nullopt},
        {"101 x 101 counts", true, Foreground::Foreign, Rect{5, 6, 106, 107}, std::nullopt, Rect{5, 6, 106, 107},
         TARGET_GAME_WINDOW, Rect{5, 6, 106, 107}},
        {"unreadable client", true, Foreground::Foreign, std::nullopt, old_game, monitor, TARGET_GAME_WINDOW,
         old_game},
    };
    for (const Case& c : cases) {
        std::optional<Rect> game = c.game_before;
        const Target t = choose_target(monitor, c.center_on_window, c.fg, c.client, game);
        EXPECT_EQ(t.rect, c.target) << c.name;
        EXPECT_EQ(t.label, c.label) << c.name;
        EXPECT_EQ(game, c.game_after) << c.name;
    }
}

// Right is left plus width and bottom is top plus height, wrapping at 32 bits: INT32_MAX - 10 + 20
// becomes INT32_MIN + 9.
TEST(PlacementTest, ClientAreaOnScreenWrapsInsteadOfOverflowing) {
    EXPECT_EQ(client_area_on_screen({100, 50}, 1365, 767), (Rect{100, 50, 1465, 817}));
    EXPECT_EQ(client_area_on_screen({-1280, 0}, 1280, 1024), (Rect{-1280, 0, 0, 1024}));
    // A window far off the screen's coordinates: the sums wrap as 32-bit values.
    EXPECT_EQ(client_area_on_screen({INT32_MAX - 10, INT32_MIN + 5}, 20, -10),
              (Rect{INT32_MAX - 10, INT32_MIN + 5, INT32_MIN + 9, INT32_MAX - 4}));
}

// The position is the target's centre plus the offset minus the anchor. For example, 100 + 1365/2
// (682) + 3 - 9 = 776 and 50 + 767/2 (383) - 4 - 9 = 420. The text gives the centre relative to
// the target and adds the note when either side is odd.
TEST(PlacementTest, PositionAndText) {
    struct Case {
        Rect target;
        std::string_view label;
        int32_t offset_x, offset_y, anchor;
        Point position;
        std::string text;
    } cases[] = {
        {{0, 0, 1920, 1080}, TARGET_MONITOR, 0, 0, 20, {940, 520}, "Center: 960, 540 (monitor 1920 x 1080)"},
        {{0, 0, 2560, 1440}, TARGET_MONITOR, 0, 0, 0, {1280, 720}, "Center: 1280, 720 (monitor 2560 x 1440)"},
        {{0, 0, 1280, 800}, TARGET_MONITOR, -500, 500, 12, {128, 888}, "Center: 640, 400 (monitor 1280 x 800)"},
        {{-1280, 0, 0, 1024}, TARGET_MONITOR, 0, 0, 10, {-650, 502}, "Center: 640, 512 (monitor 1280 x 1024)"},
        {{100, 50, 1465, 817}, TARGET_GAME_WINDOW, 3, -4, 9, {776, 420},
         "Center: 682, 383 (game window 1365 x 767) - odd size, center rounded"},
        {{0, 0, 1365, 768}, TARGET_MONITOR, 0, 0, 0, {682, 384},
         "Center: 682, 384 (monitor 1365 x 768) - odd size, center rounded"},
        {{0, 0, 1366, 767}, TARGET_MONITOR, 0, 0, 0, {683, 383},
         "Center: 683, 383 (monitor 1366 x 767) - odd size, center rounded"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(overlay_position(c.target, c.offset_x, c.offset_y, c.anchor), c.position) << c.text;
        EXPECT_EQ(placement_text({c.target, c.label}), c.text);
    }
}

// The fast period is used only when both flags are true. At 500 ms, the z-order check runs every
// tick and the monitor refresh every 4th tick. At 33 ms, the z-order check runs every 15th tick
// and the refresh every 125th; tick 0 triggers both.
TEST(TimingTest, PeriodAndCadences) {
    EXPECT_EQ(timer_period_for(true, true), FAST_TIMER_MS);
    EXPECT_EQ(timer_period_for(true, false), SLOW_TIMER_MS);
    EXPECT_EQ(timer_period_for(false, true), SLOW_TIMER_MS);
    EXPECT_EQ(FAST_TIMER_MS, 33u);
    EXPECT_EQ(SLOW_TIMER_MS, 500u);

    struct Case {
        uint32_t period, tick;
        bool refresh, z_order;
    } cases[] = {
        {500, 1, false, true}, {500, 4, true, true},   {500, 8, true, true},    {500, 6, false, true},
        {33, 1, false, false}, {33, 15, false, true},  {33, 125, true, false},  {33, 375, true, true},
        {33, 0, true, true},   {99, 15, false, true},  {100, 3, false, true},   {500, 0xFFFFFFFC, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(monitor_refresh_due(c.tick, c.period), c.refresh) << c.period << " " << c.tick;
        EXPECT_EQ(z_order_due(c.tick, c.period), c.z_order) << c.period << " " << c.tick;
    }
}

// Edges that only touch do not overlap, and the test is symmetric in its arguments.
TEST(OverlapTest, StrictOverlapOnly) {
    const Rect overlay{100, 100, 121, 121};
    struct Case {
        Rect other;
        bool overlaps;
    } cases[] = {
        {{0, 0, 1280, 800}, true},   {{110, 110, 111, 111}, true}, {{120, 120, 200, 200}, true},
        {{121, 100, 200, 121}, false}, {{0, 0, 100, 800}, false},  {{100, 121, 121, 200}, false},
        {{0, 0, 100, 100}, false},   {{110, 0, 111, 101}, true},   {{110, 0, 111, 100}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rects_overlap(c.other, overlay), c.overlaps);
        EXPECT_EQ(rects_overlap(overlay, c.other), c.overlaps);
    }
}

// Each channel is scaled by alpha over 255, rounded to nearest, and red and blue are swapped. For
// example, 1 × 128 / 255 ≈ 0.502 rounds to 1, while 1 × 127 / 255 ≈ 0.498 rounds to 0. For {10,
// 20, 30, 51}, the blue, green and red values come out as 6, 4 and 2.
TEST(PremultiplyTest, RoundsToNearestIntoBgra) {
    struct Case {
        uint8_t rgba[4];
        uint8_t bgra[4];
    } cases[] = {
        {{255, 0, 0, 128}, {0, 0, 128, 128}}, {{1, 1, 1, 128}, {1, 1, 1, 128}},
        {{1, 1, 1, 127}, {0, 0, 0, 127}},     {{200, 100, 50, 0}, {0, 0, 0, 0}},
        {{12, 34, 56, 255}, {56, 34, 12, 255}}, {{255, 255, 255, 1}, {1, 1, 1, 1}},
        {{10, 20, 30, 51}, {6, 4, 2, 51}},
    };
    std::vector<uint8_t> rgba, expected;
    for (const Case& c : cases) {
        rgba.insert(rgba.end(), c.rgba, c.rgba + 4);
        expected.insert(expected.end(), c.bgra, c.bgra + 4);
    }
    // The output is filled with 0xEE so any byte the function fails to write shows up in the
    // comparison.
    std::vector<uint8_t> out(rgba.size(), 0xEE);
    premultiply_to_bgra(rgba.data(), rgba.size() / 4, out.data());
    EXPECT_EQ(out, expected);
}

}  // namespace
}  // namespace velkor
