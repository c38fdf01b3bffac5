// The overlay loop's steps driven one at a time on this thread, with the real
// overlay window: first apply, capture hiding, timer switches and cadences,
// placement on monitors and game windows, and the z-order watch.
#include <windows.h>

#include <gtest/gtest.h>

#include "overlay_test_util.h"
#include "render/render.h"

namespace velkor {
namespace {

using test::wait_until;

constexpr int CENTER_X = 640, CENTER_Y = 400;

class OverlaySteps : public ::testing::Test {
protected:
    void SetUp() override {
        UniqueWindow window = create_overlay_window();
        ASSERT_TRUE(window);
        t = start_overlay_state(shared, [this] { ++wakes; }, std::move(window));
        overlay = t.window.get();
        half = render_crosshair(Crosshair{}).half;
    }
    void TearDown() override {
        if (t.window) end_overlay(t);
    }
    void edit(const std::function<void(OverlaySettings&)>& change) {
        std::lock_guard lock(shared->settings_mutex);
        change(shared->settings);
        notify_overlay(*shared);
    }
    // Where the window's crosshair centre is.
    POINT centre() const {
        const Rect r = test::window_rect(overlay);
        return {r.left + half, r.top + half};
    }
    std::string text() const {
        std::lock_guard lock(shared->placement_text_mutex);
        return shared->placement_text;
    }
    void move_away() { SetWindowPos(overlay, nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); }

    std::shared_ptr<SharedState> shared = std::make_shared<SharedState>();
    OverlayThread t;
    HWND overlay = nullptr;
    int wakes = 0;
    int32_t half = 0;
};

TEST_F(OverlaySteps, FirstPassAppliesEverything) {
    EXPECT_EQ(shared->overlay_hwnd.load(), reinterpret_cast<uintptr_t>(overlay));
    EXPECT_EQ(wakes, 1) << "after the first monitor list";
    EXPECT_FALSE(IsWindowVisible(overlay));

    ASSERT_TRUE(overlay_wake(t, false));
    EXPECT_EQ(t.last_generation, 1u);
    EXPECT_EQ(t.last_hotkey_vk, uint32_t{VK_F8});
    EXPECT_EQ(t.capture_state, CaptureState::Off);
    EXPECT_EQ(t.timer_period_ms, 500u);
    EXPECT_TRUE(t.shown);
    EXPECT_EQ(t.anchor, half);
    EXPECT_TRUE(IsWindowVisible(overlay));
    EXPECT_EQ(centre().x, CENTER_X);
    EXPECT_EQ(centre().y, CENTER_Y);
    EXPECT_EQ(wakes, 3) << "hotkey registration, placement text";

    // Nothing new: the same generation only re-places (nothing moves).
    ASSERT_TRUE(overlay_wake(t, false));
    EXPECT_EQ(wakes, 3);
}

TEST_F(OverlaySteps, CaptureHidingIsRequestedOncePerChange) {
    ASSERT_TRUE(overlay_wake(t, false));
    edit([](OverlaySettings& s) { s.hide_from_capture = true; });
    ASSERT_TRUE(overlay_wake(t, false));
    // Wine refuses SetWindowDisplayAffinity; the request is recorded all the
    // same, so it is not repeated at every apply.
    EXPECT_EQ(t.capture_state, CaptureState::On);
    DWORD affinity = 0xFF;
    if (GetWindowDisplayAffinity(overlay, &affinity) && affinity != WDA_NONE) {
        EXPECT_EQ(affinity, DWORD{WDA_EXCLUDEFROMCAPTURE});  // a system that honours it
    }
    // A capture change alone re-places without drawing anew.
    const POINT before = centre();
    edit([](OverlaySettings& s) { s.hide_from_capture = false; });
    ASSERT_TRUE(overlay_wake(t, false));
    EXPECT_EQ(t.capture_state, CaptureState::Off);
    EXPECT_EQ(centre().x, before.x);
    EXPECT_EQ(centre().y, before.y);
}

TEST_F(OverlaySteps, TimerPeriodFollowsTheMode) {
    ASSERT_TRUE(overlay_wake(t, false));
    edit([](OverlaySettings& s) { s.center_on_window = true; });
    ASSERT_TRUE(overlay_wake(t, false));
    EXPECT_EQ(t.timer_period_ms, 33u);
    edit([](OverlaySettings& s) { s.overlay_on = false; });
    ASSERT_TRUE(overlay_wake(t, false));
    EXPECT_EQ(t.timer_period_ms, 500u) << "off never runs the fast timer";
    EXPECT_FALSE(IsWindowVisible(overlay));
    EXPECT_FALSE(t.shown);

    // While off, ticks place nothing.
    move_away();
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(overlay_wake(t, true));
    EXPECT_FALSE(IsWindowVisible(overlay));
    EXPECT_EQ(test::window_rect(overlay).left, 5);
}

TEST_F(OverlaySteps, MonitorRefreshForcesPlacementOnlyWhenRectanglesChange) {
    edit([](OverlaySettings& s) { s.center_on_window = true; });  // fast timer: refresh every 125th tick
    ASSERT_TRUE(overlay_wake(t, false));
    const std::vector<MonitorEntry> real = enumerate_monitors();

    // A tick without refresh and an unchanged target leaves the window alone.
    move_away();
    t.tick = 123;
    ASSERT_TRUE(overlay_wake(t, true));
    EXPECT_EQ(test::window_rect(overlay).left, 5);

    // Same rectangles, other labels: the list is replaced, nothing is forced.
    std::vector<MonitorEntry> relabelled = real;
    relabelled[0].label = "renamed";
    relabelled[0].primary = false;
    {
        std::lock_guard lock(shared->monitors_mutex);
        shared->monitors = relabelled;
    }
    ASSERT_TRUE(overlay_wake(t, true));  // tick 125
    {
        std::lock_guard lock(shared->monitors_mutex);
        EXPECT_EQ(shared->monitors, real);
    }
    EXPECT_EQ(test::window_rect(overlay).left, 5);

    // A monitor gone since the last refresh: the placement is forced.
    std::vector<MonitorEntry> two = real;
    two.push_back(MonitorEntry{"DISPLAY9 (800x600)", 1280, 0, 2080, 600, false});
    {
        std::lock_guard lock(shared->monitors_mutex);
        shared->monitors = two;
    }
    t.tick = 249;
    ASSERT_TRUE(overlay_wake(t, true));  // tick 250
    EXPECT_EQ(centre().x, CENTER_X);
    EXPECT_EQ(centre().y, CENTER_Y);
}

TEST_F(OverlaySteps, PlacementOnMonitors) {
    ASSERT_TRUE(overlay_wake(t, false));
    // An empty list means the primary screen.
    {
        std::lock_guard lock(shared->monitors_mutex);
        shared->monitors.clear();
    }
    move_away();
    place_overlay(t, true, false);
    EXPECT_EQ(centre().x, CENTER_X);
    EXPECT_EQ(text(), "Center: 640, 400 (monitor 1280 x 800)");

    // A second monitor by index; an odd size gets the note.
    {
        std::lock_guard lock(shared->monitors_mutex);
        shared->monitors = {MonitorEntry{"A", 0, 0, 1280, 800, true}, MonitorEntry{"B", 100, 50, 301, 251, false}};
    }
    t.applied.monitor = 1;
    const int before = wakes;
    place_overlay(t, true, false);
    EXPECT_EQ(centre().x, 200);
    EXPECT_EQ(centre().y, 150);
    EXPECT_EQ(text(), "Center: 100, 100 (monitor 201 x 201) - odd size, center rounded");
    EXPECT_EQ(wakes, before + 1);

    // Forced at the same position: moved (and shown) again, the same text wakes nobody.
    ShowWindow(overlay, SW_HIDE);
    place_overlay(t, true, false);
    EXPECT_TRUE(IsWindowVisible(overlay));
    EXPECT_EQ(wakes, before + 1);
}

TEST_F(OverlaySteps, PlacementFollowsTheGameWindow) {
    edit([](OverlaySettings& s) { s.center_on_window = true; });
    ASSERT_TRUE(overlay_wake(t, false));

    // Our own window in front and no game seen yet: the monitor, named "game window".
    const test::TestWindow own({20, 20, 220, 220}, false);
    ASSERT_TRUE(test::bring_to_front(own.get()));
    place_overlay(t, true, false);
    EXPECT_EQ(text(), "Center: 640, 400 (game window 1280 x 800)");

    Rect game_client;
    {
        const test::GameProcess game(800, 600);
        ASSERT_NE(game.window(), nullptr);
        ASSERT_TRUE(wait_until([&] { return GetForegroundWindow() == game.window(); }));
        game_client = game.client_on_screen();
        place_overlay(t, false, false);
        EXPECT_EQ(centre().x, game_client.left + 400);
        EXPECT_EQ(centre().y, game_client.top + 300);
        EXPECT_EQ(text(), "Center: 400, 300 (game window 800 x 600)");
        ASSERT_EQ(t.game_rect, game_client);

        // Our own window in front keeps the last game rectangle.
        ASSERT_TRUE(test::bring_to_front(own.get()));
        place_overlay(t, true, false);
        EXPECT_EQ(centre().x, game_client.left + 400);
    }
    // The game gone: still the last game rectangle.
    ASSERT_TRUE(test::bring_to_front(own.get()));
    place_overlay(t, true, false);
    EXPECT_EQ(centre().x, game_client.left + 400);
    EXPECT_EQ(centre().y, game_client.top + 300);

    // A foreign window too narrow to be a game: back to the monitor.
    const test::GameProcess narrow(100, 700);
    ASSERT_TRUE(wait_until([&] { return GetForegroundWindow() == narrow.window(); }));
    place_overlay(t, false, false);
    EXPECT_EQ(centre().x, CENTER_X);
    EXPECT_EQ(centre().y, CENTER_Y);
    EXPECT_EQ(text(), "Center: 640, 400 (game window 1280 x 800)");
    EXPECT_EQ(t.game_rect, game_client) << "kept for later";
}

TEST_F(OverlaySteps, ZOrderWatchRaisesOnceThenGivesUp) {
    ASSERT_TRUE(overlay_wake(t, false));
    const test::TestWindow rival({CENTER_X - 100, CENTER_Y - 100, CENTER_X + 100, CENTER_Y + 100}, true);
    rival.raise();
    ASSERT_TRUE(test::is_above(rival.get(), overlay));

    z_order_watch(t);
    EXPECT_FALSE(test::is_above(rival.get(), overlay));
    EXPECT_EQ(t.last_raised, rival.get());

    rival.raise();  // back above at the next check: ignored from now on
    z_order_watch(t);
    EXPECT_TRUE(test::is_above(rival.get(), overlay));
    EXPECT_EQ(t.last_raised, nullptr);
    ASSERT_EQ(t.ignore_list.size(), 1u);

    z_order_watch(t);
    EXPECT_TRUE(test::is_above(rival.get(), overlay));
    EXPECT_EQ(t.ignore_list.size(), 1u);
}

TEST_F(OverlaySteps, ZOrderWatchLeavesNonOverlappingWindowsAlone) {
    ASSERT_TRUE(overlay_wake(t, false));
    const Rect own = test::window_rect(overlay);
    // Touching the overlay's right edge is not overlapping.
    const test::TestWindow beside({own.right, own.top, own.right + 100, own.bottom}, true);
    beside.raise();
    for (int i = 0; i < 3; ++i) {
        z_order_watch(t);
        EXPECT_TRUE(test::is_above(beside.get(), overlay));
        EXPECT_EQ(t.last_raised, nullptr);
    }
    EXPECT_TRUE(t.ignore_list.empty());
}

}  // namespace
}  // namespace velkor
