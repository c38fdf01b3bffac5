// The right panel: the active crosshair's exact pixels, magnified with square
// pixels on a chosen background. Renders again only when the crosshair changed;
// nothing of it is saved.
#pragma once

#include <array>

#include "app/settings_app.h"
#include "config/crosshair.h"
#include "ui/ui_frame.h"

namespace velkor {

struct PreviewBackground {
    const char* name;
    Color color;
};

inline constexpr std::array<PreviewBackground, 6> PREVIEW_BACKGROUNDS{{
    {"Dark", {25, 25, 28, 255}},
    {"Light", {235, 235, 235, 255}},
    {"Sky", {120, 175, 230, 255}},
    {"Grass", {70, 120, 50, 255}},
    {"Sand", {200, 170, 110, 255}},
    {"Red", {170, 40, 40, 255}},
}};

void preview_panel(const UiFrame& ui, SettingsApp& app);

}  // namespace velkor
