// The text sizes of the settings window. The application adds these fonts to
// ImGui's atlas before building it; the panels look them up by role and fall
// back to the default font when one is missing. All are ImGui's own default
// font at other pixel sizes (it is monospace, so it also serves that style).
#pragma once

#include <imgui.h>

namespace velkor {

enum class TextSize {
    Body,     // 13 points: the default font (added first)
    Small,    // 10 points: notes
    Heading,  // 18 points: panel headings
    Toggle,   // 16 points: the on/off button
    Title,    // 20 points: the top bar's title
};

// Adds the five fonts, body first, scaled to physical pixels. Call on an
// empty atlas before it is built (again after a DPI change).
void add_ui_fonts(ImFontAtlas& atlas, float pixels_per_point);

// The font of a role in the current context's atlas, or the default font.
ImFont* ui_font(TextSize size);

}  // namespace velkor
