// Creation of the settings application, once, on the main thread, after the
// window and its OpenGL and ImGui contexts exist: the theme, the settings, the
// state shared with the overlay and the overlay thread. Windows-only (the
// settings file and the overlay are).
#pragma once

#include <memory>

#include "app/settings_app.h"

namespace velkor {

// The SharedState starts from the loaded settings, so the overlay's first
// pass applies them. When the overlay thread cannot be started the program
// stops with "overlay thread" (start_overlay's own exit).
std::unique_ptr<SettingsApp> create_app(const WakeGui& wake_gui);

// The state the overlay starts from: the active crosshair and the
// overlay-related settings of `config`.
std::shared_ptr<SharedState> make_shared_state(const AppConfig& config);

}  // namespace velkor
