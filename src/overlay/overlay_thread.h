// The overlay thread's own state and the steps of its message loop: apply the
// shared settings, draw the crosshair into the layered window, place it, watch
// the z-order. Windows only, yet free of <windows.h>: window handles are the
// system's opaque HWND__ pointers. Used by the overlay's sources and by the
// tests that drive one step at a time; the program goes through overlay.h.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "overlay/overlay_timing.h"
#include "overlay/rect.h"
#include "overlay/shared_state.h"

struct HWND__;

namespace velkor {

using WindowHandle = HWND__*;

inline constexpr std::string_view OVERLAY_CLASS_NAME = "VelkorCrosshairOverlay";
inline constexpr std::string_view OVERLAY_TITLE = "Velkor Crosshair Overlay";
// Topmost, transparent to the mouse, no taskbar button, layered, never activated.
inline constexpr uint32_t OVERLAY_EX_STYLE = 0x080800A8;
inline constexpr uintptr_t TIMER_ID = 1;
inline constexpr int HOTKEY_ID = 1;
// Most windows examined above the overlay by one z-order check.
inline constexpr int Z_WALK_LIMIT = 256;

struct WindowDestroyer {
    void operator()(WindowHandle window) const;
};
using UniqueWindow = std::unique_ptr<HWND__, WindowDestroyer>;

enum class CaptureState { Unset, Off, On };

struct OverlayThread {
    std::shared_ptr<SharedState> shared;
    WakeGui wake_gui;
    UniqueWindow window;

    OverlaySettings applied;  // the settings last applied
    uint64_t last_generation = 0;  // 0 is never live: the first wake-up applies
    uint32_t last_hotkey_vk = 0;
    CaptureState capture_state = CaptureState::Unset;
    uint32_t timer_period_ms = SLOW_TIMER_MS;
    uint32_t tick = 0;  // WM_TIMER count, wrapping, never reset

    // Placement (place_overlay, z_order_watch).
    bool shown = false;  // placed and shown since it was last hidden
    int32_t anchor = 0;  // `half` of the image in the window
    int32_t last_x = 0, last_y = 0;  // read only while `shown`
    std::optional<Rect> game_rect;  // the last large enough game window
    uint32_t own_pid = 0;
    std::vector<WindowHandle> ignore_list;  // windows the z-order watch no longer fights
    WindowHandle last_raised = nullptr;  // raised over at the last check, if any
};

// Registers the window class and creates the hidden 1 x 1 overlay window;
// empty when the window cannot be created.
UniqueWindow create_overlay_window();

// The monitors of the desktop, primary first.
std::vector<MonitorEntry> enumerate_monitors();

// The state a new thread starts from: the window, the first monitor list (and
// a wake), the slow timer, a copy of the settings and a self-posted
// WM_OVERLAY_UPDATE so that the first pass applies everything.
OverlayThread start_overlay_state(std::shared_ptr<SharedState> shared, WakeGui wake_gui, UniqueWindow window);

// A WM_TIMER (`timer_tick`) or WM_OVERLAY_UPDATE: refresh monitors when due,
// apply new settings or re-place the window. False when `quit` is set.
bool overlay_wake(OverlayThread& t, bool timer_tick);

// WM_HOTKEY: flips `overlay_on` in the shared settings and announces it.
void toggle_overlay(OverlayThread& t);

void apply_settings(OverlayThread& t, uint64_t generation);
void render_overlay(OverlayThread& t);
void place_overlay(OverlayThread& t, bool force, bool z_order_due);
void z_order_watch(OverlayThread& t);

// The exit path: unregisters the hotkey and destroys the window.
void end_overlay(OverlayThread& t);

}  // namespace velkor
