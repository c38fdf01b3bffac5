// Drives the per-frame duties frame by frame on a hand-set clock, with a fake
// window host and panels that act like the user (or the hotkey) would.
#include "app/app_update.h"

#include <gtest/gtest.h>

#include <vector>

namespace velkor {

// The overlay window's post, as the overlay code would make it.
static std::vector<uintptr_t> g_posts;
// Set by a test to the state whose settings_mutex the post should probe; while it is null the post
// only records the handle it was given.
static SharedState* g_posting_state = nullptr;
// True when the last probing post found settings_mutex already locked, that is, when the post was
// made while the lock was held.
static bool g_posted_under_lock = false;

// Records every handle posted to, in order, so a test can count the wakes of a frame; SetUp
// empties the list.
void post_overlay_update(uintptr_t hwnd) {
    g_posts.push_back(hwnd);
    // A try_lock that fails means settings_mutex is held at the moment of the post.
    if (g_posting_state) g_posted_under_lock = !g_posting_state->settings_mutex.try_lock();
    // A probe that succeeded has taken the lock itself, so it gives it back at once; otherwise the
    // post would leave settings_mutex locked for the rest of the test.
    if (g_posting_state && !g_posted_under_lock) g_posting_state->settings_mutex.unlock();
}

namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;
using Seconds = std::chrono::duration<double>;

// Stands in for the window host. It keeps the repaint delays, counts cancels and hides, and models
// a pending close as one flag that send_close sets and cancel_close clears.
class FakeShell : public Shell {
public:
    // Delays asked for by the current frame only, because frame() empties the list before each
    // app_update.
    std::vector<Seconds> repaints;
    bool close = false;
    int cancels = 0, hides = 0;

    void request_repaint_after(Seconds delay) override { repaints.push_back(delay); }
    bool close_requested() const override { return close; }
    void cancel_close() override {
        close = false;
        ++cancels;
    }
    void hide_window() override { ++hides; }
    void send_close() override { close = true; }
    // One pixel per point, so no size in these tests is scaled.
    float pixels_per_point() const override { return 1.0f; }
    TextureHandle upload_texture(const uint8_t*, int, int) override { return nullptr; }
    std::optional<std::string> read_clipboard_text() override { return std::nullopt; }
};

// The state create_app builds from the default settings.
class Frames : public ::testing::Test {
protected:
    // An hour past the clock's zero, which leaves room for ClockBehindTheStampWaits to step the
    // clock five seconds back.
    const TimePoint t0 = TimePoint{} + std::chrono::hours(1);
    SettingsApp app;
    FakeShell shell;
    std::vector<AppConfig> saves;
    // What the current frame's panels do; frame() swaps it in and the first hook calls it, so a
    // test's edit runs where drawing the panels would run inside app_update.
    std::function<void(SettingsApp&)> panels = [](SettingsApp&) {};
    // The first hook stands in for the panels and the second for writing the config; every save is
    // kept so tests can check what was written and when.
    FrameHooks hooks{[this](SettingsApp& a, Shell&, TimePoint) { panels(a); },
                     [this](const AppConfig& c) { saves.push_back(c); }};

    // Also called between the cases of the table-driven tests. It rebuilds the shared settings
    // from the same default config the app holds, so a frame without edits finds nothing that
    // differs.
    void SetUp() override {
        g_posts.clear();
        // app.shared is replaced below, so a pointer left over from an earlier case would refer to
        // the old state rather than the new one.
        g_posting_state = nullptr;
        app = SettingsApp{};
        shell = FakeShell{};
        saves.clear();
        app.config = default_config();
        app.shared = std::make_shared<SharedState>();
        app.shared->settings = {active_crosshair(app.config), app.config.monitor, app.config.hotkey_vk,
                                app.config.overlay_on, app.config.hide_from_capture,
                                app.config.center_on_window};
        // Matching the config keeps the first frame from seeing a flip of the switch.
        app.last_overlay_on = app.config.overlay_on;
    }

    // One frame at `at` whose panels do `edit`.
    void frame(TimePoint at, std::function<void(SettingsApp&)> edit = [](SettingsApp&) {}) {
        // A default edit does nothing, which makes the frame idle.
        panels = std::move(edit);
        // Cleared first, so assertions on repaints concern this frame alone.
        shell.repaints.clear();
        app_update(app, shell, at, hooks);
    }

    uint64_t generation() const { return app.shared->generation.load(); }

    // The hotkey handler of the overlay thread.
    void press_hotkey() {
        // Takes the lock as the overlay thread would and writes only the shared settings, never
        // app.config, so app_update has to read the flip back on its own.
        std::lock_guard lock(app.shared->settings_mutex);
        app.shared->settings.overlay_on = !app.shared->settings.overlay_on;
        notify_overlay(*app.shared);
    }
};

// A frame without edits neither stamps, notifies, saves nor asks for a repaint.
TEST_F(Frames, IdleFrameTouchesNothing) {
    frame(t0);
    EXPECT_FALSE(app.dirty_since);
    EXPECT_EQ(generation(), 1u);
    EXPECT_TRUE(saves.empty());
    EXPECT_TRUE(shell.repaints.empty());
}

TEST_F(Frames, FirstChangeStampsAndSavesAtTheFirstFramePastTheDelay) {
    frame(t0, [](SettingsApp& a) { a.config.profiles[0].crosshair.length = 30; });
    EXPECT_EQ(app.dirty_since, t0);
    EXPECT_EQ(generation(), 2u);
    EXPECT_EQ(app.shared->settings.crosshair.length, 30);
    ASSERT_EQ(shell.repaints.size(), 1u);
    // The same 0.65 s is asked for again at t0 + SAVE_DELAY below, so the request does not shrink
    // as the stamp ages.
    EXPECT_DOUBLE_EQ(shell.repaints[0].count(), 0.65);

    // A later change keeps the first stamp, so a drag saves about every 0.6 s.
    frame(t0 + milliseconds(300), [](SettingsApp& a) { a.config.profiles[0].crosshair.length = 31; });
    EXPECT_EQ(app.dirty_since, t0);

    // The comparison is strict: SAVE_DELAY after the stamp is not yet past it, while one
    // nanosecond more is.
    frame(t0 + SAVE_DELAY);
    EXPECT_TRUE(saves.empty()) << "exactly 0.6 s is not older than the delay";
    ASSERT_EQ(shell.repaints.size(), 1u);
    EXPECT_DOUBLE_EQ(shell.repaints[0].count(), 0.65);

    // The save carries the latest value, 31 rather than 30. With nothing pending afterwards, the
    // stamp is gone and no repaint is asked for.
    frame(t0 + SAVE_DELAY + nanoseconds(1));
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].profiles[0].crosshair.length, 31);
    EXPECT_FALSE(app.dirty_since);
    EXPECT_TRUE(shell.repaints.empty());
}

// A clock that runs backwards gives a negative age, which is never past the delay, so the stamp
// stays and nothing is saved.
TEST_F(Frames, ClockBehindTheStampWaits) {
    frame(t0, [](SettingsApp& a) { a.config.monitor = 1; });
    frame(t0 - std::chrono::seconds(5));
    EXPECT_TRUE(saves.empty());
    EXPECT_EQ(app.dirty_since, t0);
}

// The flip reaches config, last_overlay_on and a save stamp, yet it causes no second notification,
// because the shared settings already hold it.
TEST_F(Frames, HotkeyBetweenFramesIsReadBackWithoutANewNotification) {
    press_hotkey();
    const uint64_t after_hotkey = generation();
    frame(t0);
    EXPECT_FALSE(app.config.overlay_on);
    EXPECT_FALSE(app.last_overlay_on);
    EXPECT_EQ(app.dirty_since, t0);
    EXPECT_EQ(generation(), after_hotkey);
}

// Both start on. The hotkey turns the shared switch off and the button turns config's switch from
// on to off, then back on in the frame's reading, so the frame must push on out again.
TEST_F(Frames, HotkeyDuringPanelsPlusButtonClickBothCount) {
    const uint64_t before = generation();
    frame(t0, [this](SettingsApp& a) {
        press_hotkey();                               // off on the overlay thread
        a.config.overlay_on = !a.config.overlay_on;  // the on/off button
    });
    EXPECT_TRUE(app.config.overlay_on);
    EXPECT_TRUE(app.shared->settings.overlay_on);
    EXPECT_TRUE(app.last_overlay_on);
    EXPECT_EQ(app.dirty_since, t0);
    EXPECT_EQ(generation(), before + 2) << "the hotkey's and the frame's notification";
}

// Two flips return the shared switch to where config has it, so the frame finds nothing to read
// back or save.
TEST_F(Frames, TwoHotkeyPressesDuringPanelsCancelOut) {
    frame(t0, [this](SettingsApp&) {
        press_hotkey();
        press_hotkey();
    });
    EXPECT_TRUE(app.config.overlay_on);
    EXPECT_FALSE(app.dirty_since);
}

// start is the stored thickness, set is what the panel writes, stored is what the frame leaves
// after clamping, and change says whether the result counts as a change.
TEST_F(Frames, ClampDecidesWhatCountsAsAChange) {
    struct Case {
        const char* what;
        int32_t start, set, stored;
        bool change;
    };
    // 50 is clamped back to the starting 20, so it is no change; 0 is clamped to 1, which differs
    // from the starting 2.
    const Case cases[] = {
        {"clamped back to the old value", 20, 50, 20, false},
        {"clamped to another value", 2, 0, 1, true},
        {"in range", 2, 7, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh state, so no stamp or generation carries over from the
        // case before.
        SetUp();
        app.config.profiles[0].crosshair.thickness = c.start;
        app.shared->settings.crosshair.thickness = c.start;
        frame(t0, [&](SettingsApp& a) { a.config.profiles[0].crosshair.thickness = c.set; });
        EXPECT_EQ(app.config.profiles[0].crosshair.thickness, c.stored);
        EXPECT_EQ(app.shared->settings.crosshair.thickness, c.stored);
        EXPECT_EQ(app.dirty_since.has_value(), c.change);
        EXPECT_EQ(generation(), c.change ? 2u : 1u);
    }
}

// A rename, keep_running and an extra profile are config changes to save that leave the overlay's
// settings untouched. The import text is not config at all, so it neither stamps nor notifies.
TEST_F(Frames, SettingsTheOverlayDoesNotUseStampWithoutWakingIt) {
    const std::function<void(SettingsApp&)> edits[] = {
        [](SettingsApp& a) { a.config.profiles[0].name[0] = 'X'; },  // same length, other bytes
        [](SettingsApp& a) { a.config.keep_running = false; },
        [](SettingsApp& a) { a.config.profiles.push_back(a.config.profiles[0]); },
        [](SettingsApp& a) { a.import_text = "VX1-abc"; },
    };
    // One entry per edit above, in the same order.
    const bool stamps[] = {true, true, true, false};
    for (size_t i = 0; i < std::size(edits); ++i) {
        SCOPED_TRACE(i);
        SetUp();
        frame(t0, edits[i]);
        EXPECT_EQ(app.dirty_since.has_value(), stamps[i]);
        EXPECT_EQ(generation(), 1u);
    }
}

// Each edit changes something the overlay reads. The frame must raise the generation once and post
// once to the overlay's handle, with settings_mutex held during the post.
TEST_F(Frames, EachPushedValueWakesTheOverlayUnderTheLock) {
    const std::function<void(SettingsApp&)> edits[] = {
        [](SettingsApp& a) { a.config.profiles[0].crosshair.color.a = 10; },
        [](SettingsApp& a) { a.config.monitor = 2; },
        [](SettingsApp& a) { a.config.hotkey_vk = 0x75; },
        [](SettingsApp& a) { a.config.overlay_on = false; },
        [](SettingsApp& a) { a.config.hide_from_capture = true; },
        [](SettingsApp& a) { a.config.center_on_window = true; },
        [](SettingsApp& a) {
            // A second profile with another gap, made active, so the shared crosshair must follow
            // the switch of profile rather than an edit of the first one.
            a.config.profiles.push_back({"Two", Crosshair{}});
            a.config.profiles[1].crosshair.gap = 9;
            a.config.active = 1;
        },
    };
    for (size_t i = 0; i < std::size(edits); ++i) {
        SCOPED_TRACE(i);
        SetUp();
        // A handle for the post to go to, and the state whose lock the post probes.
        app.shared->overlay_hwnd = 0x1234;
        g_posting_state = app.shared.get();
        frame(t0, edits[i]);
        EXPECT_EQ(generation(), 2u);
        EXPECT_EQ(g_posts, std::vector<uintptr_t>{0x1234});
        EXPECT_TRUE(g_posted_under_lock);
        EXPECT_EQ(app.shared->settings.crosshair, active_crosshair(app.config));
        // A frame 16 ms later without edits stores the same values again and must not post.
        frame(t0 + milliseconds(16));
        EXPECT_EQ(g_posts.size(), 1u) << "an identical store wakes nothing";
    }
}

// At 3.5 s it asks for 0.5 s more, the rest of a 4 s lifetime; at the lifetime itself the status
// is cleared and no further frame is asked for.
TEST_F(Frames, StatusAsksForAFrameAtItsExpiryAndIsClearedThen) {
    app.status = Status{"Crosshair imported", t0};
    frame(t0 + milliseconds(3500));
    ASSERT_TRUE(app.status);
    ASSERT_EQ(shell.repaints.size(), 1u);
    EXPECT_DOUBLE_EQ(shell.repaints[0].count(), 0.5);

    frame(t0 + STATUS_LIFETIME);
    EXPECT_FALSE(app.status);
    EXPECT_TRUE(shell.repaints.empty());
}

// A stamp 1 s ahead of the clock counts as age zero, so the repaint is the full 4 s rather than
// the 5 s left until its expiry.
TEST_F(Frames, StatusSetInTheFutureStaysForItsWholeLifetime) {
    app.status = Status{"x", t0 + std::chrono::seconds(1)};
    frame(t0);
    ASSERT_TRUE(app.status);
    ASSERT_EQ(shell.repaints.size(), 1u);
    EXPECT_DOUBLE_EQ(shell.repaints[0].count(), 4.0);
}

// With keep_running on by default, a close is cancelled and the window hidden. The pending change
// is saved at once, but its stamp stays.
TEST_F(Frames, CloseWithKeepRunningHidesAndSaves) {
    frame(t0, [](SettingsApp& a) { a.config.profiles[0].crosshair.gap = 7; });
    shell.close = true;
    frame(t0 + milliseconds(100));
    EXPECT_FALSE(shell.close_requested());
    EXPECT_EQ(shell.cancels, 1);
    EXPECT_EQ(shell.hides, 1);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].profiles[0].crosshair.gap, 7);
    EXPECT_EQ(app.dirty_since, t0) << "hiding leaves a pending save pending";
    EXPECT_FALSE(app.shared->quit);
}

// With keep_running off, or after Quit app has set quitting, the close goes through untouched and
// saving is left to app_on_exit.
TEST_F(Frames, CloseEndsTheLoopWithoutKeepRunningOrAfterQuit) {
    const std::function<void(SettingsApp&)> setups[] = {
        [](SettingsApp& a) { a.config.keep_running = false; },
        [](SettingsApp& a) { a.quitting = true; },
    };
    for (const auto& setup : setups) {
        SetUp();
        setup(app);
        shell.close = true;
        frame(t0);
        EXPECT_TRUE(shell.close_requested());
        EXPECT_EQ(shell.cancels + shell.hides, 0);
        EXPECT_TRUE(saves.empty());

        // Filled in by the save hook, so the test can tell whether quit was already set when the
        // config was written.
        bool quit_at_save = true;
        hooks.save = [&](const AppConfig& c) {
            saves.push_back(c);
            quit_at_save = app.shared->quit;
        };
        app_on_exit(app, hooks);
        EXPECT_EQ(saves.size(), 1u);
        EXPECT_FALSE(quit_at_save) << "save first, then quit";
        EXPECT_TRUE(app.shared->quit);
        // hooks is not reset by SetUp, so the plain save hook is put back for the next case.
        hooks.save = [this](const AppConfig& c) { saves.push_back(c); };
    }
}

}  // namespace
}  // namespace velkor
