// The settings window's per-frame duties around the panels: the read-back of
// the hotkey's toggle, clamping, change detection, the push to the overlay,
// the delayed save, status expiry and close-to-hide; and the exit hook.
// Portable: the clock reading, the window host and the panels come in as
// arguments, so native tests drive whole frames without a window.
#pragma once

#include <chrono>
#include <functional>

#include "app/settings_app.h"
#include "app/shell.h"
#include "ui/status.h"  // STATUS_LIFETIME, age_at

namespace velkor {

// A pending save runs at the first frame whose first unsaved change is
// strictly older than this.
inline constexpr std::chrono::milliseconds SAVE_DELAY{600};
// While a save is pending, every frame asks for another one this much later.
inline constexpr std::chrono::milliseconds SAVE_REPAINT_DELAY{650};

// What a frame calls besides the shell: the panels (which edit the app in
// place) and the settings file's save.
struct FrameHooks {
    std::function<void(SettingsApp&, Shell&, TimePoint)> panels;
    std::function<void(const AppConfig&)> save;
};

// One frame's duties; `now` is this frame's clock reading.
void app_update(SettingsApp& app, Shell& shell, TimePoint now, const FrameHooks& hooks);

// After the last frame: save, then tell the overlay thread to end.
void app_on_exit(SettingsApp& app, const FrameHooks& hooks);

}  // namespace velkor
