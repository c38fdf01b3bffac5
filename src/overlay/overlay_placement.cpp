// Moves the overlay onto its target and keeps it above other windows: the
// Windows queries around the pure choices of placement.h. Runs on the overlay
// thread only.
#include <windows.h>

#include <algorithm>
#include <mutex>
#include <string>

#include "overlay/overlay_thread.h"
#include "overlay/placement.h"

namespace velkor {

static Rect rect_of(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// The foreground window's client area in screen pixels, or empty.
static std::optional<Rect> client_rect_on_screen(HWND window) {
    RECT client;
    POINT origin = {0, 0};
    if (!GetClientRect(window, &client) || !ClientToScreen(window, &origin)) return std::nullopt;
    return client_area_on_screen({origin.x, origin.y}, client.right, client.bottom);
}

static Target find_target(OverlayThread& t) {
    std::vector<MonitorEntry> monitors;
    {
        std::lock_guard lock(t.shared->monitors_mutex);
        monitors = t.shared->monitors;
    }
    // The primary screen stands in only while no monitor is known.
    const std::optional<Rect> listed = monitor_rect(monitors, t.applied.monitor);
    const Rect monitor = listed ? *listed : Rect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (!t.applied.center_on_window) return {monitor, TARGET_MONITOR};

    Foreground foreground = Foreground::NoneOrOwn;
    std::optional<Rect> client;
    if (const HWND fg = GetForegroundWindow()) {
        DWORD pid = 0;
        GetWindowThreadProcessId(fg, &pid);
        if (pid != t.own_pid) {
            foreground = Foreground::Foreign;
            client = client_rect_on_screen(fg);
        }
    }
    return choose_target(monitor, true, foreground, client, t.game_rect);
}

void place_overlay(OverlayThread& t, bool force, bool z_order_due) {
    const Target target = find_target(t);
    const Crosshair& c = t.applied.crosshair;
    const Point pos = overlay_position(target.rect, c.offset_x, c.offset_y, t.anchor);

    if (!force && t.shown && pos.x == t.last_x && pos.y == t.last_y) {
        if (z_order_due) z_order_watch(t);
    } else {
        SetWindowPos(t.window.get(), HWND_TOPMOST, pos.x, pos.y, 0, 0,
                     SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        std::string text = placement_text(target);
        {
            std::lock_guard lock(t.shared->placement_text_mutex);
            if (text != t.shared->placement_text) {
                t.shared->placement_text.swap(text);
                // Under the lock, so the frame this asks for sees this text or a newer one.
                if (t.wake_gui) t.wake_gui();
            }
        }
        t.last_x = pos.x;
        t.last_y = pos.y;
    }
    t.shown = true;
}

void z_order_watch(OverlayThread& t) {
    const HWND overlay = t.window.get();
    RECT own;
    if (!GetWindowRect(overlay, &own)) {
        t.last_raised = nullptr;
        return;
    }
    HWND above = overlay;
    for (int examined = 0; examined < Z_WALK_LIMIT; ++examined) {
        above = GetWindow(above, GW_HWNDPREV);
        if (!above) break;
        RECT r;
        if (!IsWindowVisible(above) || std::find(t.ignore_list.begin(), t.ignore_list.end(), above) != t.ignore_list.end() ||
            !GetWindowRect(above, &r) || !rects_overlap(rect_of(r), rect_of(own))) {
            continue;
        }
        // A window that comes back above right after being raised over wants
        // the top as much as we do; fighting it would flicker forever.
        if (above == t.last_raised) {
            t.ignore_list.push_back(above);
            t.last_raised = nullptr;
        } else {
            SetWindowPos(overlay, HWND_TOPMOST, 0, 0, 0, 0,
                         SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
            t.last_raised = above;
        }
        return;
    }
    t.last_raised = nullptr;
}

}  // namespace velkor
