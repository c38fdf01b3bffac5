// The central column: the six section frames Lines, Center dot, Circle,
// Outline, Position and App settings, editing the active profile's crosshair
// and the application settings in place.
#pragma once

#include "app/settings_app.h"
#include "ui/ui_frame.h"

namespace velkor {

void settings_sections(const UiFrame& ui, SettingsApp& app);

}  // namespace velkor
