// Per-frame duties of the settings window; see app_update.h.
#include "app/app_update.h"

#include <mutex>
#include <vector>

namespace velkor {
namespace {

// What change detection compares. `import_text` and the preview state are
// not settings, so they are not in it.
struct Snapshot {
    // Whole profiles are compared, so an edit to any profile's crosshair counts as a change, not
    // only an edit to the active one.
    std::vector<Profile> profiles;
    uint64_t active;
    uint64_t monitor;
    uint32_t hotkey_vk;
    bool overlay_on, hide_from_capture, center_on_window, keep_running;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

Snapshot take_snapshot(const AppConfig& c) {
    return {c.profiles, c.active, c.monitor, c.hotkey_vk,
            c.overlay_on, c.hide_from_capture, c.center_on_window, c.keep_running};
}

// keep_running is left out because the overlay does not use it; make_shared_state builds the same
// six values in the same order.
OverlaySettings overlay_settings_of(const AppConfig& c) {
    return {active_crosshair(c), c.monitor, c.hotkey_vk, c.overlay_on, c.hide_from_capture, c.center_on_window};
}

// Only the first change since the last save sets the time, so further edits do not push the save
// back. For example, edits at 0, 300 and 500 ms still save at the first frame older than 600 ms.
void stamp(SettingsApp& app, TimePoint now) {
    if (!app.dirty_since) app.dirty_since = now;
}

// ---------------------------------------------------------------------------
// Steps

void read_back_toggle(SettingsApp& app, TimePoint now) {
    // The lock covers only this one read; app is updated after the lock is released.
    bool on;
    {
        std::lock_guard lock(app.shared->settings_mutex);
        on = app.shared->settings.overlay_on;
    }
    // A difference means the overlay side flipped the toggle since the last frame. It is adopted
    // and stamped before the panels run, so they draw the new state.
    if (on != app.last_overlay_on) {
        app.config.overlay_on = on;
        app.last_overlay_on = on;
        stamp(app, now);
    }
}

// The one critical section that takes in a toggle made since the read-back
// and stores the six values; the overlay is woken only on a difference.
void push_to_overlay(SettingsApp& app, TimePoint now) {
    SharedState& shared = *app.shared;
    std::lock_guard lock(shared.settings_mutex);
    // Flipping app.config, rather than copying the shared value, keeps any change the panels made
    // this frame combined with a toggle that arrived in between.
    if (shared.settings.overlay_on != app.last_overlay_on) {
        app.config.overlay_on = !app.config.overlay_on;
        stamp(app, now);
    }
    // This matches the value written to shared just below, so the next read-back sees no change
    // unless the toggle moves again.
    app.last_overlay_on = app.config.overlay_on;
    const OverlaySettings next = overlay_settings_of(app.config);
    const bool differs = !(next == shared.settings);
    shared.settings = next;
    // The settings are stored on every frame, but the overlay is woken only when they changed, not
    // once per frame.
    if (differs) notify_overlay(shared);
}

void delayed_save(SettingsApp& app, Shell& shell, TimePoint now, const FrameHooks& hooks) {
    if (!app.dirty_since) return;
    // The save waits until the first change is strictly older than SAVE_DELAY. Until then each
    // frame asks for a repaint 650 ms later, so an idle window still saves: a change at t=0 is
    // saved at the t=650 frame.
    if (age_at(*app.dirty_since, now) > SAVE_DELAY) {
        hooks.save(app.config);
        app.dirty_since.reset();
    } else {
        shell.request_repaint_after(SAVE_REPAINT_DELAY);
    }
}

void expire_status(SettingsApp& app, Shell& shell, TimePoint now) {
    if (!app.status) return;
    const Clock::duration status_age = age_at(app.status->set_at, now);
    // The repaint is timed for the moment the status expires, so it disappears even without input.
    if (status_age >= STATUS_LIFETIME)
        app.status.reset();
    else
        shell.request_repaint_after(STATUS_LIFETIME - status_age);
}

void close_to_hide(SettingsApp& app, Shell& shell, const FrameHooks& hooks) {
    // Hiding happens only when keep_running is set and the app is not quitting; the process keeps
    // running and the settings are saved. Otherwise the close goes ahead and app_on_exit saves.
    if (!shell.close_requested() || app.quitting || !app.config.keep_running) return;
    shell.cancel_close();
    shell.hide_window();
    hooks.save(app.config);
}

}  // namespace

// Order matters. The read-back runs before the snapshot. Clamping runs after the panels and before
// the comparison, so values out of range are fixed before they reach the overlay or the save. The
// push follows the clamp.
void app_update(SettingsApp& app, Shell& shell, TimePoint now, const FrameHooks& hooks) {
    read_back_toggle(app, now);
    const Snapshot before = take_snapshot(app.config);
    hooks.panels(app, shell, now);
    for (Profile& p : app.config.profiles) clamp_crosshair(p.crosshair);
    if (!(take_snapshot(app.config) == before)) stamp(app, now);
    push_to_overlay(app, now);
    delayed_save(app, shell, now, hooks);
    expire_status(app, shell, now);
    close_to_hide(app, shell, hooks);
}

void app_on_exit(SettingsApp& app, const FrameHooks& hooks) {
    // The save comes before the quit flag is stored.
    hooks.save(app.config);
    app.shared->quit.store(true);
}

}  // namespace velkor
