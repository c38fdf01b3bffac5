// What every panel of one frame needs besides the SettingsApp: the window host,
// its pixels per point (ImGui works in physical pixels, the layout in points)
// and the frame's monotonic time.
#pragma once

#include "app/settings_app.h"
#include "app/shell.h"

namespace velkor {

struct UiFrame {
    Shell& shell;
    float ppp;  // physical pixels per point
    TimePoint now;

    float px(float points) const { return points * ppp; }
};

}  // namespace velkor
