// The settings window's fonts. The window host loads them into the font
// atlas in the order of FontRole, scaled by the window's DPI: the system UI
// font at the body size, at 16 and at 20, and a monospace one; any whose file
// is missing falls back to ImGui's built-in font at that size.
#pragma once

struct ImFont;

namespace velkor {

enum class FontRole { Body = 0, Size16 = 1, Size20 = 2, Mono = 3 };

// Sizes in points.
inline constexpr float BODY_FONT_SIZE = 15.0f;
inline constexpr float FONT_SIZES[] = {BODY_FONT_SIZE, 16.0f, 20.0f, BODY_FONT_SIZE};

// The font for `role`; the atlas's first font when the host has not loaded
// the set (as in headless tests), null without any font.
ImFont* app_font(FontRole role);

}  // namespace velkor
