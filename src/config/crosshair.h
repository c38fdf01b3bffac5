// The crosshair records: Crosshair, Profile and AppConfig, their defaults, the
// clamp ranges of the numeric crosshair settings and record equality.
// Plain values: no locks, no shared state, no allocation beyond the strings and
// the profile list.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace velkor {

enum class ArmStyle : uint8_t { Off = 0, Plus = 1, Diagonal = 2 };

struct Color {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

// Arm flags in the order top, right, bottom, left.
enum ArmIndex { ARM_TOP = 0, ARM_RIGHT = 1, ARM_BOTTOM = 2, ARM_LEFT = 3 };

struct Crosshair {
    ArmStyle arms = ArmStyle::Plus;
    std::array<bool, 4> arm_enabled = {true, true, true, true};
    int32_t length = 6;
    int32_t thickness = 2;
    int32_t gap = 3;
    Color color = {0, 255, 0, 255};
    bool dot = false;
    int32_t dot_size = 2;
    bool dot_round = false;
    Color dot_color = {0, 255, 0, 255};
    bool circle = false;
    int32_t circle_radius = 10;
    int32_t circle_thickness = 1;
    Color circle_color = {0, 255, 0, 255};
    bool outline = true;
    int32_t outline_thickness = 1;
    Color outline_color = {0, 0, 0, 255};
    int32_t offset_x = 0;
    int32_t offset_y = 0;

    // Every field counts, even one without visible effect: equality decides
    // whether anything must be saved, pushed to the overlay or drawn anew.
    friend bool operator==(const Crosshair&, const Crosshair&) = default;
};

struct Profile {
    std::string name;  // UTF-8, compared byte for byte
    Crosshair crosshair;
    friend bool operator==(const Profile&, const Profile&) = default;
};

struct AppConfig {
    std::vector<Profile> profiles;
    uint64_t active = 0;
    bool overlay_on = true;
    uint32_t hotkey_vk = 0x77;  // F8
    uint64_t monitor = 0;
    bool hide_from_capture = false;
    bool center_on_window = false;
    bool keep_running = true;
    friend bool operator==(const AppConfig&, const AppConfig&) = default;
};

// Inclusive clamp range of one numeric crosshair field.
struct ClampRange {
    int32_t min;
    int32_t max;
};

inline constexpr ClampRange LENGTH_RANGE{0, 100};
inline constexpr ClampRange THICKNESS_RANGE{1, 20};
inline constexpr ClampRange GAP_RANGE{-20, 100};
inline constexpr ClampRange DOT_SIZE_RANGE{1, 30};
inline constexpr ClampRange CIRCLE_RADIUS_RANGE{1, 150};
inline constexpr ClampRange CIRCLE_THICKNESS_RANGE{1, 20};
inline constexpr ClampRange OUTLINE_THICKNESS_RANGE{1, 5};
inline constexpr ClampRange OFFSET_RANGE{-500, 500};

inline constexpr const char* DEFAULT_PROFILE_NAME = "My crosshair";

AppConfig default_config();

// Brings the nine numeric fields into their ranges; nothing else changes.
void clamp_crosshair(Crosshair& c);

// The crosshair of the active profile. Requires a non-empty profile list and
// an `active` index inside it.
const Crosshair& active_crosshair(const AppConfig& config);

}  // namespace velkor
