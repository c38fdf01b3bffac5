// The settings window's look: Dear ImGui's dark style with the selection
// fill in the program's green. ACCENT_GREEN is the accent that the top bar's
// title, the section titles and the icon use; this ImGui has no hyperlink
// colour and follows no light / dark preference of the system, so the dark
// style is the only one.
#pragma once

#include "config/crosshair.h"

struct ImGuiStyle;

namespace velkor {

inline constexpr Color SELECTION_FILL{0, 120, 50, 255};
inline constexpr Color ACCENT_GREEN{0, 220, 90, 255};

// Replaces `style`'s colours by the dark ones with SELECTION_FILL behind
// selected items and selected text. Sizes and fonts are left alone.
void apply_theme(ImGuiStyle& style);

}  // namespace velkor
