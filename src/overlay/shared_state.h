// The one object shared by the settings window (main thread) and the overlay
// thread, and the notification that announces a settings change to the
// overlay. Portable: the only Windows call, the post of WM_OVERLAY_UPDATE, sits
// behind post_overlay_update (defined by the Windows overlay code; native test
// programs define their own).
//
// Lock rules: no thread holds two of the three mutexes at once; under a mutex
// only copies, comparisons and swaps happen, plus the post under `settings` and
// wake_gui under `placement_text`.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "config/crosshair.h"

namespace velkor {

// WM_APP + 1: tells the overlay thread to compare `generation` again.
inline constexpr unsigned WM_OVERLAY_UPDATE = 0x8001;

struct MonitorEntry {
    std::string label;  // e.g. "DISPLAY1 (1920x1080)"
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool primary = false;
    friend bool operator==(const MonitorEntry&, const MonitorEntry&) = default;
};

// What the overlay applies; each field mirrors the AppConfig field of that name
// (`crosshair` is the active profile's).
struct OverlaySettings {
    Crosshair crosshair;
    uint64_t monitor = 0;
    uint32_t hotkey_vk = 0x77;
    bool overlay_on = true;
    bool hide_from_capture = false;
    bool center_on_window = false;
    friend bool operator==(const OverlaySettings&, const OverlaySettings&) = default;
};

struct SharedState {
    std::mutex monitors_mutex;
    std::vector<MonitorEntry> monitors;

    std::mutex placement_text_mutex;
    std::string placement_text;

    std::mutex settings_mutex;
    OverlaySettings settings;

    std::atomic<uint64_t> generation{1};
    std::atomic<uintptr_t> overlay_hwnd{0};  // 0 until the overlay window exists
    std::atomic<bool> hotkey_registered{true};
    std::atomic<bool> quit{false};
};

// Asks the settings window for a new frame; callable from any thread, returns
// promptly, touches no SharedState field.
using WakeGui = std::function<void()>;

// Posts WM_OVERLAY_UPDATE (wParam 0, lParam 0) to the window; result ignored.
void post_overlay_update(uintptr_t hwnd);

// Call with `settings_mutex` held, after changing `settings`.
inline void notify_overlay(SharedState& shared) {
    shared.generation.fetch_add(1);
    if (const uintptr_t hwnd = shared.overlay_hwnd.load()) post_overlay_update(hwnd);
}

}  // namespace velkor
