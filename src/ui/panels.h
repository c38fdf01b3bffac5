// The settings window's contents: lays out its five panels (top bar, status
// line, profiles, preview, settings) and builds every widget in them. Runs
// inside a GUI frame; edits `app` in place.
#pragma once

#include "app/settings_app.h"
#include "app/shell.h"

namespace velkor {

void build_panels(SettingsApp& app, Shell& shell, TimePoint now);

}  // namespace velkor
