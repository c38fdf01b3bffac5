// Loads the settings window's fonts (see fonts.h) from the Windows fonts
// folder: Segoe UI and Consolas, scaled by the window's DPI, each falling back
// to ImGui's built-in font when its file is missing. Windows-only.
#pragma once

struct ImFontAtlas;

namespace velkor {

// Clears `atlas` and adds the four fonts of FontRole, in order.
void load_fonts(ImFontAtlas& atlas, float pixels_per_point);

}  // namespace velkor
