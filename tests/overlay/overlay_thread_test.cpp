// The overlay thread end to end under Wine: start_overlay with a hand-filled
// SharedState, then what the window, the screen and the shared state show.
#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

#include "config/win_text.h"
#include "overlay_test_util.h"
#include "render/render.h"

namespace velkor {
namespace {

using test::RunningOverlay;
using test::wait_until;

constexpr int CENTER_X = 640, CENTER_Y = 400;  // of the 1280 x 800 virtual desktop

// Probes by registering `vk` on this thread with MOD_NOREPEAT. The registration fails while
// another thread, such as the overlay's, holds the key. A success is undone at once, so the probe
// leaves nothing registered.
bool hotkey_free(UINT vk) {
    if (!RegisterHotKey(nullptr, 0x7777, MOD_NOREPEAT, vk)) return false;
    UnregisterHotKey(nullptr, 0x7777);
    return true;
}

// Sends a key-down and then a key-up for `vk` in one SendInput call, so the pair reaches the input
// queue back to back. The second entry copies the first and adds only KEYEVENTF_KEYUP.
void press_key(WORD vk) {
    INPUT input[2] = {};
    input[0].type = INPUT_KEYBOARD;
    input[0].ki.wVk = vk;
    input[1] = input[0];
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
}

// GetThreadDescription is looked up at run time. Where kernel32 does not export it, or the call
// fails, a marker string comes back instead, so the equality check fails with a readable value.
std::string thread_description(HANDLE thread) {
    using GetThreadDescriptionFn = HRESULT(WINAPI*)(HANDLE, PWSTR*);
    const auto get = reinterpret_cast<GetThreadDescriptionFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetThreadDescription")));
    if (!get) return "(no GetThreadDescription)";
    PWSTR text = nullptr;
    if (FAILED(get(thread, &text))) return "(failed)";
    std::string out = from_wide(text);
    // The system allocates the description buffer, and it must be released with LocalFree once it
    // has been converted.
    LocalFree(text);
    return out;
}

// True when the window's top-left plus image.half lands on the desktop centre moved by (dx, dy),
// and the window is exactly image.side wide and high. Example: for side 21 and half 10 with no
// offset, the rect must be 630,390 to 651,411.
bool centred(const Rect& r, const CrosshairImage& image, int dx = 0, int dy = 0) {
    return r.left + image.half == CENTER_X + dx && r.top + image.half == CENTER_Y + dy &&
           r.right - r.left == static_cast<int>(image.side) && r.bottom - r.top == static_cast<int>(image.side);
}

TEST(OverlayThread, StartsWithDefaults) {
    RunningOverlay o{OverlaySettings{}};
    ASSERT_NE(o.window, nullptr);
    // Waiting for the placement text as well as visibility ensures the first placement has been
    // published before the text is compared below. sync then lets the thread finish whatever it
    // had in hand.
    ASSERT_TRUE(wait_until([&] { return o.visible() && !o.placement_text().empty(); }));
    o.sync();

    wchar_t text[64] = {};
    GetClassNameW(o.window, text, 64);
    EXPECT_EQ(from_wide(text), "VelkorCrosshairOverlay");
    GetWindowTextW(o.window, text, 64);
    EXPECT_EQ(from_wide(text), "Velkor Crosshair Overlay");
    EXPECT_EQ(static_cast<uint32_t>(GetWindowLongPtrW(o.window, GWL_EXSTYLE)), 0x080800A8u);
    EXPECT_EQ(static_cast<uint32_t>(GetWindowLongPtrW(o.window, GWL_STYLE)) & (WS_POPUP | WS_CHILD | WS_CAPTION),
              static_cast<uint32_t>(WS_POPUP));
    // The hit test is sent at the desktop centre, which lies inside the window. HTTRANSPARENT
    // there means mouse input passes to whatever lies beneath.
    EXPECT_EQ(SendMessageW(o.window, WM_NCHITTEST, 0, MAKELPARAM(CENTER_X, CENTER_Y)), HTTRANSPARENT);

    // The expected geometry comes from rendering the same default Crosshair the overlay draws, so
    // this check follows any change in the renderer's image size.
    const CrosshairImage image = render_crosshair(Crosshair{});
    const Rect r = o.rect();
    EXPECT_TRUE(centred(r, image)) << r.left << "," << r.top << " " << r.right << "," << r.bottom;
    EXPECT_EQ(o.placement_text(), "Center: 640, 400 (monitor 1280 x 800)");

    EXPECT_TRUE(o.shared->hotkey_registered.load());
    // F8 is the default hotkey. This probe failing to register it shows that another thread
    // already owns it.
    EXPECT_FALSE(hotkey_free(VK_F8)) << "the overlay holds F8";
    {
        std::lock_guard lock(o.shared->monitors_mutex);
        ASSERT_EQ(o.shared->monitors.size(), 1u);
        const MonitorEntry& m = o.shared->monitors[0];
        EXPECT_TRUE(m.primary);
        EXPECT_EQ(m.label, "DISPLAY1 (1280x800)");
        EXPECT_EQ((Rect{m.left, m.top, m.right, m.bottom}), (Rect{0, 0, 1280, 800}));
    }
    EXPECT_EQ(thread_description(o.thread), "crosshair-overlay");
    // Each of the three publications named below calls wake_gui once. GE rather than EQ leaves
    // room for further wakes.
    EXPECT_GE(o.wakes->load(), 3) << "first monitor list, hotkey registration, placement text";
}

// Composites the image over the captured background: Wine without a
// compositing X server shows partly transparent pixels premultiplied over
// black, Windows blends them over what lies beneath; either is accepted, fully
// opaque and fully transparent pixels must be exact.
bool screen_shows(const std::vector<uint8_t>& screen, const std::vector<uint8_t>& background,
                  const CrosshairImage& image, std::string* why) {
    // The image's pixels are walked in row-major order. Screen and background were captured over
    // the same area with the same side, so index i addresses the same pixel in all three buffers.
    for (size_t i = 0; i < image.side * image.side; ++i) {
        const uint8_t* px = &image.rgba[i * 4];
        const unsigned a = px[3];
        for (int c = 0; c < 3; ++c) {
            const int got = screen[i * 4 + c];
            const int colour = px[2 - c];  // screen bytes are B, G, R
            const int under = background[i * 4 + c];
            // Both values round to nearest. Example: colour 255, alpha 160 and under 90 give
            // blended (40800 + 8550 + 127) / 255 = 194 and over_black (40800 + 127) / 255 = 160.
            const int blended = static_cast<int>((colour * a + under * (255 - a) + 127) / 255);
            const int over_black = static_cast<int>((colour * a + 127) / 255);
            // Transparent pixels must leave the backdrop untouched and opaque ones must show the
            // exact colour. Partial ones may equal the over-black value, or the blend within 1 to
            // absorb rounding.
            const bool ok = a == 0 ? got == under : a == 255 ? got == colour : (got == over_black || std::abs(got - blended) <= 1);
            if (!ok) {
                *why = "pixel " + std::to_string(i % image.side) + "," + std::to_string(i / image.side) + " channel " +
                       std::to_string(c) + ": " + std::to_string(got) + " (alpha " + std::to_string(a) + ")";
                return false;
            }
        }
    }
    return true;
}

TEST(OverlayThread, ScreenShowsTheRenderedCrosshair) {
    OverlaySettings s;
    // The overlay starts hidden, and the crosshair is turned on later through change, after the
    // background has been captured.
    s.overlay_on = false;
    s.crosshair.circle = true;  // partly covered pixels on the ring
    s.crosshair.circle_radius = 9;
    s.crosshair.circle_color = {255, 200, 40, 160};
    s.crosshair.color = {250, 30, 60, 255};
    s.crosshair.dot = true;
    s.crosshair.dot_color = {20, 240, 255, 255};
    const CrosshairImage image = render_crosshair(s.crosshair);
    const Rect area{CENTER_X - image.half, CENTER_Y - image.half, CENTER_X - image.half + int32_t(image.side),
                    CENTER_Y - image.half + int32_t(image.side)};

    // A backdrop of known colour, 50 pixels larger than the crosshair area on each side, gives the
    // blend a fixed background.
    const test::TestWindow backdrop({area.left - 50, area.top - 50, area.right + 50, area.bottom + 50}, false,
                                    RGB(90, 150, 210));
    // The centre pixel is polled until it shows the backdrop colour in B, G, R order, so the
    // background captured next is the painted backdrop and not what was there before.
    ASSERT_TRUE(wait_until([&] {
        const std::vector<uint8_t> px = test::capture_screen({CENTER_X, CENTER_Y, CENTER_X + 1, CENTER_Y + 1});
        return px[0] == 210 && px[1] == 150 && px[2] == 90;
    }));
    const std::vector<uint8_t> background = test::capture_screen(area);

    RunningOverlay o{s};
    ASSERT_NE(o.window, nullptr);
    // The switch takes the settings side's path: edit under settings_mutex, then notify_overlay.
    o.change([](OverlaySettings& x) { x.overlay_on = true; });
    std::string why;
    // Capture is retried until the composite matches. `why` keeps the last mismatch for the
    // failure message.
    const bool shown = wait_until([&] { return screen_shows(test::capture_screen(area), background, image, &why); });
    EXPECT_TRUE(shown) << why;
}

TEST(OverlayThread, FollowsSettingsChanges) {
    RunningOverlay o{OverlaySettings{}};
    ASSERT_TRUE(wait_until([&] { return o.visible(); }));
    // sync lets the thread finish its start-up work, so each change below is the next thing it
    // handles.
    o.sync();

    // A new crosshair is drawn anew: a new size, still centred.
    Crosshair big;
    big.length = 30;
    const CrosshairImage big_image = render_crosshair(big);
    // Guards the premise that the new length changes the image size; otherwise the centring check
    // could pass without a redraw.
    ASSERT_NE(big_image.side, render_crosshair(Crosshair{}).side);
    o.change([&](OverlaySettings& x) { x.crosshair = big; });
    EXPECT_TRUE(wait_until([&] { return centred(o.rect(), big_image); }));
    o.sync();

    // Offsets only move the window; the text depends on the target alone.
    const int wakes = o.wakes->load();
    o.change([](OverlaySettings& x) {
        x.crosshair.offset_x = 7;
        x.crosshair.offset_y = -3;
    });
    EXPECT_TRUE(wait_until([&] { return centred(o.rect(), big_image, 7, -3); }));
    o.sync();
    EXPECT_EQ(o.placement_text(), "Center: 640, 400 (monitor 1280 x 800)");
    // The wake count taken before the offset change is unchanged, so no new placement text was
    // announced.
    EXPECT_EQ(o.wakes->load(), wakes);

    // A monitor index past the end means the first monitor (the offset marks
    // that this change was applied).
    o.change([](OverlaySettings& x) {
        // Index 5 lies past the one-entry monitor list. The target stays the same monitor, so only
        // the new x offset of 8 shows that this change was applied.
        x.monitor = 5;
        x.crosshair.offset_x = 8;
    });
    EXPECT_TRUE(wait_until([&] { return centred(o.rect(), big_image, 8, -3); }));

    // Off hides the window; nothing places it while off, not even the ticks
    // that refresh the monitor list (the stale list put here is their mark).
    o.change([](OverlaySettings& x) { x.overlay_on = false; });
    EXPECT_TRUE(wait_until([&] { return !o.visible(); }));
    {
        std::lock_guard lock(o.shared->monitors_mutex);
        // The real monitor is 1280 wide and this entry is 200 wide, so the wait below sees a
        // refresh tick once the list holds the 1280 edge again.
        o.shared->monitors = {MonitorEntry{"stale", 0, 0, 200, 200, true}};
    }
    EXPECT_TRUE(wait_until([&] {
        std::lock_guard lock(o.shared->monitors_mutex);
        return o.shared->monitors.size() == 1 && o.shared->monitors[0].right == 1280;
    }));
    o.sync();
    // After such a tick the window is still hidden and still at its last position, with offset 8,
    // -3, so the tick did not place it.
    EXPECT_FALSE(o.visible());
    EXPECT_TRUE(centred(o.rect(), big_image, 8, -3));

    // On again: drawn (the window was hidden) and placed.
    o.change([](OverlaySettings& x) { x.overlay_on = true; });
    EXPECT_TRUE(wait_until([&] { return o.visible(); }));
}

TEST(OverlayThread, HotkeyRegistration) {
    OverlaySettings s;
    // A hotkey_vk of 0 asks for no hotkey.
    s.hotkey_vk = 0;
    RunningOverlay o{s};
    ASSERT_TRUE(wait_until([&] { return o.visible(); }));
    o.sync();
    // 0 registers nothing and the flag keeps its initial true.
    EXPECT_TRUE(o.shared->hotkey_registered.load());
    EXPECT_TRUE(hotkey_free(VK_F8));

    int wakes = o.wakes->load();
    o.change([](OverlaySettings& x) { x.hotkey_vk = VK_F8; });
    // A registration attempt reports through wake_gui, so a new wake shows that the attempt has
    // happened.
    EXPECT_TRUE(wait_until([&] { return o.wakes->load() > wakes; }));
    o.sync();
    EXPECT_TRUE(o.shared->hotkey_registered.load());
    EXPECT_FALSE(hotkey_free(VK_F8));

    // A key someone else holds: the flag turns false, the old key is freed.
    ASSERT_TRUE(RegisterHotKey(nullptr, 0x7778, MOD_NOREPEAT, VK_F9));
    wakes = o.wakes->load();
    o.change([](OverlaySettings& x) { x.hotkey_vk = VK_F9; });
    EXPECT_TRUE(wait_until([&] { return !o.shared->hotkey_registered.load(); }));
    EXPECT_TRUE(wait_until([&] { return o.wakes->load() > wakes; }));
    EXPECT_TRUE(hotkey_free(VK_F8));
    // Releases this thread's F9 so the key is free for later tests.
    UnregisterHotKey(nullptr, 0x7778);
}

TEST(OverlayThread, HotkeyTogglesTheCrosshair) {
    RunningOverlay o{OverlaySettings{}};
    ASSERT_TRUE(wait_until([&] { return o.visible(); }));
    o.sync();
    // Generation and wakes are read after sync, so each toggle below can be counted against a
    // settled start.
    const uint64_t generation = o.shared->generation.load();
    const int wakes = o.wakes->load();
    const auto overlay_on = [&] {
        std::lock_guard lock(o.shared->settings_mutex);
        return o.shared->settings.overlay_on;
    };

    press_key(VK_F8);  // a real key press through the system's input queue
    EXPECT_TRUE(wait_until([&] { return !overlay_on(); }));
    EXPECT_TRUE(wait_until([&] { return !o.visible(); }));
    // The hotkey toggle notifies exactly once, so generation rises by one.
    EXPECT_EQ(o.shared->generation.load(), generation + 1);
    EXPECT_TRUE(wait_until([&] { return o.wakes->load() > wakes; }));

    // The second toggle posts WM_HOTKEY straight to the window, with HOTKEY_ID and F8 in the high
    // word of lparam, without a key press.
    PostMessageW(o.window, WM_HOTKEY, HOTKEY_ID, MAKELPARAM(0, VK_F8));
    EXPECT_TRUE(wait_until([&] { return overlay_on() && o.visible(); }));
    EXPECT_EQ(o.shared->generation.load(), generation + 2);
    // Once the crosshair is back on, the window is placed again at the default centre.
    EXPECT_TRUE(centred(o.rect(), render_crosshair(Crosshair{})));
}

// The settings side's frame (read back a toggle, then push its values and take
// in a toggle that came in between, under one lock) racing posted hotkeys.
TEST(OverlayThread, NoHotkeyToggleIsLostAgainstFrameWrites) {
    RunningOverlay o{OverlaySettings{}};
    ASSERT_TRUE(wait_until([&] { return o.visible(); }));
    // An odd count means that, starting on, the crosshair must end off if no flip is lost.
    constexpr int FLIPS = 301;
    bool config_on = true, last_on = true;
    uint64_t frame_notifies = 0;
    // The first lock picks up a toggle seen since the last frame. The second lock catches a flip
    // that landed between the two locks, then writes length and state only if they differ,
    // counting each notify.
    const auto frame = [&](int32_t length) {
        {
            std::lock_guard lock(o.shared->settings_mutex);
            if (o.shared->settings.overlay_on != last_on) config_on = last_on = o.shared->settings.overlay_on;
        }
        std::lock_guard lock(o.shared->settings_mutex);
        OverlaySettings& s = o.shared->settings;
        // A flip that arrived between the two locks inverts config_on instead of being overwritten
        // by it.
        if (s.overlay_on != last_on) config_on = !config_on;
        last_on = config_on;
        // Writing only on a difference keeps frame_notifies equal to this side's notifies, which
        // the generation total below relies on.
        if (s.overlay_on != config_on || s.crosshair.length != length) {
            s.overlay_on = config_on;
            s.crosshair.length = length;
            notify_overlay(*o.shared);
            ++frame_notifies;
        }
    };
    const uint64_t start_generation = o.shared->generation.load();
    std::thread presser([&] {
        // Each posted WM_HOTKEY flips overlay_on on the overlay thread, racing the frames below.
        for (int i = 0; i < FLIPS; ++i) PostMessageW(o.window, WM_HOTKEY, HOTKEY_ID, 0);
    });
    // Lengths cycle through 0 to 39, so most frames push a change and notify.
    for (int i = 0; i < 2000; ++i) frame(i % 40);
    presser.join();
    // Every notify from either side adds one to generation, so this total holds only if no flip or
    // frame write was lost.
    ASSERT_TRUE(wait_until([&] { return o.shared->generation.load() == start_generation + frame_notifies + FLIPS; }));
    // One last frame reads back the final flips into config_on.
    frame(0);
    EXPECT_FALSE(config_on);
    EXPECT_TRUE(wait_until([&] { return !o.visible(); }));
}

TEST(OverlayThread, CentresOnTheForegroundGameWindow) {
    OverlaySettings s;
    s.center_on_window = true;
    RunningOverlay o{s};
    ASSERT_TRUE(wait_until([&] { return o.visible(); }));
    const int32_t half = render_crosshair(Crosshair{}).half;

    // The helper opens a window with a 640 x 480 client area, whose centre is 320, 240 in client
    // coordinates.
    const test::GameProcess game(640, 480);
    ASSERT_NE(game.window(), nullptr);
    ASSERT_TRUE(wait_until([&] { return GetForegroundWindow() == game.window(); }));
    const Rect client = game.client_on_screen();
    EXPECT_TRUE(wait_until([&] {
        const Rect r = o.rect();
        // The crosshair centre, left + half, must equal the client's screen origin plus half the
        // client size.
        return r.left + half == client.left + 320 && r.top + half == client.top + 240;
    }));
    EXPECT_TRUE(wait_until([&] { return o.placement_text() == "Center: 320, 240 (game window 640 x 480)"; }));
}

TEST(OverlayThread, QuitDestroysTheWindowAndEndsTheThread) {
    RunningOverlay o{OverlaySettings{}};
    ASSERT_TRUE(wait_until([&] { return o.visible(); }));
    ASSERT_TRUE(o.stop());
    EXPECT_FALSE(IsWindow(o.window));
    EXPECT_EQ(o.shared.use_count(), 1) << "the thread released its reference";
    // F8 being free after stop shows the hotkey was released as the thread ended.
    EXPECT_TRUE(hotkey_free(VK_F8));
}

}  // namespace
}  // namespace velkor
