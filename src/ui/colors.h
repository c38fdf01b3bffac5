// The settings window's own colours (the theme itself is installed by the
// application) and their conversion to Dear ImGui's packed form.
#pragma once

#include <imgui.h>

#include "config/crosshair.h"

namespace velkor {

inline constexpr Color ACCENT_GREEN{0, 220, 90, 255};
inline constexpr Color TOGGLE_ON_FILL{0, 140, 60, 255};
inline constexpr Color TOGGLE_OFF_FILL{120, 40, 40, 255};
inline constexpr Color WARNING_COLOR{255, 120, 80, 255};
inline constexpr Color WHITE{255, 255, 255, 255};

inline ImU32 to_imu32(Color c) { return IM_COL32(c.r, c.g, c.b, c.a); }
inline ImVec4 to_imvec4(Color c) { return ImGui::ColorConvertU32ToFloat4(to_imu32(c)); }

}  // namespace velkor
