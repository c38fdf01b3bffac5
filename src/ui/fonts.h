// The text roles of the settings window. add_ui_fonts fills an atlas with one
// font per role, named after it (ImGui's built-in font at the role's size);
// the window host may load other faces under the same names and sizes (a
// name holding "mono" wants a monospace face). The panels look fonts up by
// role and fall back to the current font when one is missing.
#pragma once

#include <imgui.h>

namespace velkor {

enum class TextSize {
    Body,     // 13 points: the default font (added first)
    Small,    // 10 points: notes
    Heading,  // 18 points: panel headings
    Toggle,   // 16 points: the on/off button
    Title,    // 20 points: the top bar's title
    Mono,     // 13 points, monospace: the placement line
};

// Adds one font per role, body first, scaled to physical pixels. Call on an
// empty atlas before it is built (again after a DPI change).
void add_ui_fonts(ImFontAtlas& atlas, float pixels_per_point);

// The font of a role in the current context's atlas, or the default font.
ImFont* ui_font(TextSize size);

}  // namespace velkor
