// The settings window's look: Dear ImGui's dark style with the selection
// fill in the program's green. The accent green of the titles (ACCENT_GREEN,
// ui/colors.h) is drawn by the panels themselves: this ImGui has no hyperlink
// colour and follows no light / dark preference of the system, so the dark
// style is the only one.
#pragma once

#include "config/crosshair.h"

struct ImGuiStyle;

namespace velkor {

inline constexpr Color SELECTION_FILL{0, 120, 50, 255};

// Replaces `style`'s colours by the dark ones with SELECTION_FILL behind
// selected items and selected text. Sizes and fonts are left alone.
void apply_theme(ImGuiStyle& style);

}  // namespace velkor
