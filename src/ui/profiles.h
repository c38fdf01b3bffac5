// The left panel: the profile list and its operations, the presets and the
// share-code box.
#pragma once

#include "app/settings_app.h"
#include "ui/ui_frame.h"

namespace velkor {

void profiles_panel(const UiFrame& ui, SettingsApp& app);

}  // namespace velkor
