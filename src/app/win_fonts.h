// Loads the settings window's fonts from the Windows fonts folder. The panels
// name their text sizes (ui/fonts.h); each of those roles is loaded here as
// Segoe UI at the role's size (Consolas for a monospace role), scaled by the
// window's DPI, under the role's name, and falls back to ImGui's built-in font
// when the file is missing (as under Wine). Windows-only.
#pragma once

struct ImFontAtlas;

namespace velkor {

// Clears `atlas` and adds one font per text role, body first.
void load_fonts(ImFontAtlas& atlas, float pixels_per_point);

}  // namespace velkor
