// The overlay thread: start-up, the message loop (timer, WM_OVERLAY_UPDATE,
// hotkey), applying the shared settings, and the exit path. The thread owns
// the overlay window; other threads only write the SharedState and post.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "overlay/monitor_list.h"
#include "overlay/overlay.h"
#include "overlay/overlay_thread.h"

namespace velkor {

// ----------------------------------------------------------------------------
// Notification and hotkey
// ----------------------------------------------------------------------------

void post_overlay_update(uintptr_t hwnd) {
    // The handle crosses in as a uintptr_t so that shared_state.h needs no Windows types. A lost
    // post only delays the change, since every WM_TIMER also compares the generation.
    PostMessageW(reinterpret_cast<HWND>(hwnd), WM_OVERLAY_UPDATE, 0, 0);
}

static void wake(const OverlayThread& t) {
    // Calls wake_gui only when it is set, so an empty WakeGui cannot throw std::bad_function_call.
    if (t.wake_gui) t.wake_gui();
}

// Does not apply the change itself. notify_overlay bumps the generation and posts
// WM_OVERLAY_UPDATE to this same window, so a later overlay_wake applies it like any
// settings-window change.
void toggle_overlay(OverlayThread& t) {
    {
        // Flip and announce in one critical section, so the settings side
        // always sees the toggle before it can overwrite `overlay_on`.
        std::lock_guard lock(t.shared->settings_mutex);
        t.shared->settings.overlay_on = !t.shared->settings.overlay_on;
        notify_overlay(*t.shared);
    }
    // Outside settings_mutex, as the lock rules allow wake_gui only under placement_text_mutex.
    wake(t);
}

// ----------------------------------------------------------------------------
// Applying settings
// ----------------------------------------------------------------------------

static void apply_hotkey(OverlayThread& t, uint32_t vk) {
    // last_hotkey_vk starts at 0, so the first pass registers any nonzero key.
    if (vk == t.last_hotkey_vk) return;
    const HWND window = t.window.get();
    // Frees HOTKEY_ID for the new key; on the first pass nothing is registered yet and the failure
    // is ignored.
    UnregisterHotKey(window, HOTKEY_ID);
    // Publishes whether registration worked, which the settings window reads; hence the wake.
    t.shared->hotkey_registered.exchange(RegisterHotKey(window, HOTKEY_ID, MOD_NOREPEAT, vk) != 0);
    wake(t);
    // Recorded even when registration failed, so a refused key is not retried on every pass, only
    // after vk changes.
    t.last_hotkey_vk = vk;
}

static void apply_capture(OverlayThread& t, bool hide) {
    // capture_state starts Unset, which matches neither value, so the first pass always makes the
    // call.
    const CaptureState wanted = hide ? CaptureState::On : CaptureState::Off;
    if (t.capture_state == wanted) return;
    // The request is recorded even when it fails (older systems, Wine): it is
    // not repeated until the setting changes.
    SetWindowDisplayAffinity(t.window.get(), hide ? WDA_EXCLUDEFROMCAPTURE : WDA_NONE);
    t.capture_state = wanted;
}

static void apply_timer(OverlayThread& t, uint32_t period_ms) {
    // timer_period_ms starts at SLOW_TIMER_MS, matching the timer start_overlay_state sets.
    if (period_ms == t.timer_period_ms) return;
    // SetTimer with the same TIMER_ID replaces the existing timer's period.
    SetTimer(t.window.get(), TIMER_ID, period_ms, nullptr);
    t.timer_period_ms = period_ms;
}

// Works on a copy taken under the lock, so no Windows call runs while settings_mutex is held.
void apply_settings(OverlayThread& t, uint64_t generation) {
    OverlaySettings s;
    {
        std::lock_guard lock(t.shared->settings_mutex);
        s = t.shared->settings;
    }
    apply_hotkey(t, s.hotkey_vk);
    apply_capture(t, s.hide_from_capture);
    apply_timer(t, timer_period_for(s.overlay_on, s.center_on_window));
    // Compared before the move overwrites `applied`; only a crosshair change needs a new image.
    const bool changed = !(s.crosshair == t.applied.crosshair);
    t.applied = std::move(s);

    if (!t.applied.overlay_on) {
        t.shown = false;
        ShowWindow(t.window.get(), SW_HIDE);
    } else {
        // `!t.shown` also covers the first pass and showing again after a hide.
        if (changed || !t.shown) render_overlay(t);
        // Runs after render_overlay, which sets t.anchor for the new image.
        place_overlay(t, true, false);
    }
    // Recorded last, so this generation counts as applied only once every step above has run.
    t.last_generation = generation;
}

// ----------------------------------------------------------------------------
// The loop
// ----------------------------------------------------------------------------

static bool refresh_monitors(OverlayThread& t) {
    // Enumerated before locking, keeping the Windows calls outside monitors_mutex.
    std::vector<MonitorEntry> fresh = enumerate_monitors();
    std::lock_guard lock(t.shared->monitors_mutex);
    const bool changed = monitor_rects_changed(t.shared->monitors, fresh);
    t.shared->monitors.swap(fresh);  // also when only labels changed
    return changed;
}

bool overlay_wake(OverlayThread& t, bool timer_tick) {
    // Checked first, so nothing is applied once quit is set; returning false ends the message
    // loop.
    if (t.shared->quit.load()) return false;
    bool monitors_changed = false;
    if (timer_tick) {
        // Counts only WM_TIMER, so posts never speed up the refresh or z-order schedule.
        ++t.tick;
        // Uses the current period, e.g. on the 33 ms timer every 125th tick, about 4 s.
        if (monitor_refresh_due(t.tick, t.timer_period_ms)) monitors_changed = refresh_monitors(t);
    }
    const uint64_t generation = t.shared->generation.load();
    // Several notifies between passes collapse into one apply of the latest generation.
    // apply_settings also places the window, so the else branch only re-places.
    if (generation != t.last_generation) {
        apply_settings(t, generation);
    } else if (t.applied.overlay_on) {
        // A monitor change forces placement; the z-order check runs only on a due timer tick,
        // never on a post.
        place_overlay(t, monitors_changed, timer_tick && z_order_due(t.tick, t.timer_period_ms));
    }
    return true;
}

static void run_message_loop(OverlayThread& t) {
    MSG msg;
    for (;;) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        // 0 is WM_QUIT and -1 an error; either way the thread goes on to end_overlay.
        if (got == 0 || got == -1) return;
        // WM_TIMER and WM_OVERLAY_UPDATE are handled here before dispatch, so the window procedure
        // never sees them.
        switch (msg.message) {
            case WM_TIMER:
            case WM_OVERLAY_UPDATE:
                if (!overlay_wake(t, msg.message == WM_TIMER)) return;
                break;
            case WM_HOTKEY:
                toggle_overlay(t);
                break;
            default:
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
                break;
        }
    }
}

// ----------------------------------------------------------------------------
// Start and exit
// ----------------------------------------------------------------------------

OverlayThread start_overlay_state(std::shared_ptr<SharedState> shared, WakeGui wake_gui, UniqueWindow window) {
    OverlayThread t;
    t.shared = std::move(shared);
    t.wake_gui = std::move(wake_gui);
    t.window = std::move(window);
    const HWND hwnd = t.window.get();
    // From here on notify_overlay posts to this window; before, changes only bumped the
    // generation.
    t.shared->overlay_hwnd.exchange(reinterpret_cast<uintptr_t>(hwnd));

    std::vector<MonitorEntry> monitors = enumerate_monitors();
    {
        std::lock_guard lock(t.shared->monitors_mutex);
        t.shared->monitors.swap(monitors);
    }
    // Lets the settings window show the new monitor list.
    wake(t);

    SetTimer(hwnd, TIMER_ID, SLOW_TIMER_MS, nullptr);
    {
        std::lock_guard lock(t.shared->settings_mutex);
        // `applied` already equals the settings, so the first pass renders only because `shown` is
        // still false.
        t.applied = t.shared->settings;
    }
    t.own_pid = GetCurrentProcessId();
    // Starts the first pass without waiting 500 ms. The generation starts at 1 and last_generation
    // at 0, so that pass runs apply_settings.
    PostMessageW(hwnd, WM_OVERLAY_UPDATE, 0, 0);
    return t;
}

void end_overlay(OverlayThread& t) {
    // Done while the window still exists, since the hotkey is registered to it.
    UnregisterHotKey(t.window.get(), HOTKEY_ID);
    // Destroyed on the thread that created it, as DestroyWindow requires.
    t.window.reset();
}

static void overlay_thread_main(std::shared_ptr<SharedState> shared, WakeGui wake_gui) {
    UniqueWindow window = create_overlay_window();
    // No window, no overlay: the settings window runs on without one.
    if (!window) return;
    OverlayThread t = start_overlay_state(std::move(shared), std::move(wake_gui), std::move(window));
    run_message_loop(t);
    end_overlay(t);
}

struct ThreadStart {
    std::shared_ptr<SharedState> shared;
    WakeGui wake_gui;
};

static DWORD WINAPI overlay_thread_entry(LPVOID param) {
    // Takes back the heap block handed over by start_overlay and frees it on return.
    std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(param));
    overlay_thread_main(std::move(start->shared), std::move(start->wake_gui));
    return 0;
}

// Looked up at run time: older systems lack it, and the name is only a help
// for debuggers and profilers.
static void name_thread(HANDLE thread) {
    using SetThreadDescriptionFn = HRESULT(WINAPI*)(HANDLE, PCWSTR);
    // kernel32 is loaded in every process, so no LoadLibrary or FreeLibrary is needed.
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    if (!kernel) return;
    const auto set_description =
        reinterpret_cast<SetThreadDescriptionFn>(reinterpret_cast<void*>(GetProcAddress(kernel, "SetThreadDescription")));
    if (set_description) set_description(thread, L"crosshair-overlay");
}

void start_overlay(std::shared_ptr<SharedState> shared, WakeGui wake_gui) {
    auto start = std::make_unique<ThreadStart>(ThreadStart{std::move(shared), std::move(wake_gui)});
    // `start` keeps ownership until CreateThread succeeds; on failure the block is freed by its
    // unique_ptr.
    const HANDLE thread = CreateThread(nullptr, 0, overlay_thread_entry, start.get(), 0, nullptr);
    if (!thread) {
        std::fputs("overlay thread\n", stderr);
        // A missing thread ends the program, unlike a missing window, which overlay_thread_main
        // tolerates.
        std::exit(EXIT_FAILURE);
    }
    start.release();  // the thread owns it now
    name_thread(thread);
    // Closing the handle does not stop the thread; it runs until its message loop returns.
    CloseHandle(thread);  // detached: nothing waits for it
}

}  // namespace velkor
