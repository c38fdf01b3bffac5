// The SharedState protocol under ThreadSanitizer: frame writes from the
// settings side race hotkey flips, applies, placement text and monitor
// refreshes from the overlay side. The post of WM_OVERLAY_UPDATE is a counter.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "overlay/shared_state.h"

namespace velkor {

static std::atomic<uint64_t> posts{0};
void post_overlay_update(uintptr_t) { posts.fetch_add(1); }

namespace {

constexpr int FRAMES = 20000;
constexpr int FLIPS = 5001;  // odd: the crosshair ends up off

// The settings side's frame: read back a hotkey toggle, then push its values
// and take in a toggle that arrived in between, all under `settings`.
struct SettingsSide {
    SharedState& shared;
    bool overlay_on = true;
    bool last_overlay_on = true;
    uint64_t notifies = 0;

    void frame(int32_t thickness) {
        {
            std::lock_guard lock(shared.settings_mutex);
            if (shared.settings.overlay_on != last_overlay_on) overlay_on = last_overlay_on = shared.settings.overlay_on;
        }
        std::lock_guard lock(shared.settings_mutex);
        if (shared.settings.overlay_on != last_overlay_on) overlay_on = !overlay_on;
        last_overlay_on = overlay_on;
        OverlaySettings next = shared.settings;
        next.crosshair.thickness = thickness;
        next.overlay_on = overlay_on;
        if (!(next == shared.settings)) {
            shared.settings = next;
            notify_overlay(shared);
            ++notifies;
        }
    }
};

TEST(SharedStateProtocol, NoToggleLostUnderConcurrentWrites) {
    SharedState shared;
    std::atomic<uint64_t> wakes{0};
    std::atomic<bool> done{false};
    SettingsSide side{shared};

    std::thread hotkey([&] {
        shared.overlay_hwnd.store(0x1234);
        for (int i = 0; i < FLIPS; ++i) {
            {
                std::lock_guard lock(shared.settings_mutex);
                shared.settings.overlay_on = !shared.settings.overlay_on;
                notify_overlay(shared);
            }
            wakes.fetch_add(1);
        }
    });
    // The overlay's apply and placement: generation first, then a copy.
    std::thread overlay([&] {
        uint64_t last = 0;
        while (!done.load()) {
            const uint64_t gen = shared.generation.load();
            if (gen != last) {
                std::lock_guard lock(shared.settings_mutex);
                const OverlaySettings copy = shared.settings;
                EXPECT_GE(copy.crosshair.thickness, 1);
                last = gen;
            }
            {
                std::vector<MonitorEntry> fresh = {{"DISPLAY1 (1280x800)", 0, 0, 1280, 800, true}};
                std::lock_guard lock(shared.monitors_mutex);
                shared.monitors.swap(fresh);
            }
            std::lock_guard lock(shared.placement_text_mutex);
            shared.placement_text = gen % 2 ? "Center: 640, 400 (monitor 1280 x 800)" : "Center: 1, 1 (monitor 2 x 2)";
        }
    });

    for (int i = 0; i < FRAMES; ++i) {
        side.frame(1 + i % 20);
        std::vector<MonitorEntry> monitors;
        {
            std::lock_guard lock(shared.monitors_mutex);
            monitors = shared.monitors;
        }
        std::lock_guard lock(shared.placement_text_mutex);
        const std::string text = shared.placement_text;
    }
    hotkey.join();
    side.frame(1);  // reads back the last toggles
    done.store(true);
    overlay.join();

    EXPECT_FALSE(side.overlay_on);
    EXPECT_EQ(side.last_overlay_on, shared.settings.overlay_on);
    EXPECT_EQ(shared.generation.load(), 1 + side.notifies + FLIPS);
    EXPECT_LE(posts.load(), side.notifies + FLIPS);
    EXPECT_GE(posts.load(), uint64_t{FLIPS});
    EXPECT_EQ(wakes.load(), uint64_t{FLIPS});
}

}  // namespace
}  // namespace velkor
