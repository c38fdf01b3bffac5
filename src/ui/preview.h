// The right panel: the active crosshair's exact pixels, magnified with square
// pixels on a chosen background. Renders again only when the crosshair changed.
#pragma once

#include "app/settings_app.h"
#include "ui/ui_frame.h"

namespace velkor {

void preview_panel(const UiFrame& ui, SettingsApp& app);

}  // namespace velkor
