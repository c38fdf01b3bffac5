// The member names of the records in their written order, shared by the JSON
// writer and reader so that the two cannot drift apart.
#pragma once

#include <array>
#include <string_view>

namespace velkor {

inline constexpr std::array<std::string_view, 19> CROSSHAIR_KEYS = {
    "arms",          "arm_enabled",       "length",        "thickness", "gap",
    "color",         "dot",               "dot_size",      "dot_round", "dot_color",
    "circle",        "circle_radius",     "circle_thickness", "circle_color",
    "outline",       "outline_thickness", "outline_color",
    "offset_x",      "offset_y",
};

inline constexpr std::array<std::string_view, 2> PROFILE_KEYS = {"name", "crosshair"};

inline constexpr std::array<std::string_view, 8> CONFIG_KEYS = {
    "profiles", "active", "overlay_on", "hotkey_vk", "monitor", "hide_from_capture", "center_on_window",
    "keep_running",
};

// Indexed by the ArmStyle value.
inline constexpr std::array<std::string_view, 3> ARM_STYLE_NAMES = {"Off", "Plus", "Diagonal"};

}  // namespace velkor
