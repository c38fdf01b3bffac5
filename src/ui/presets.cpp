/*
 * Defines the seven built-in crosshairs as compile-time records and pairs each with its name in
 * PRESETS, in the order the preset buttons appear. Every field is spelled out, so a preset also
 * fixes the values of parts it switches off.
 */
#include "ui/presets.h"

namespace velkor {

namespace {

// The fourth component is alpha, so these colours are fully opaque.
constexpr Color GREEN{0, 255, 0, 255};
constexpr Color BLACK{0, 0, 0, 255};
constexpr Color WHITE{255, 255, 255, 255};

// Fields in record order: arms, arm_enabled, length, thickness, gap, color,
// dot, dot_size, dot_round, dot_color, circle, circle_radius,
// circle_thickness, circle_color, outline, outline_thickness, outline_color,
// offset_x, offset_y.
constexpr Crosshair CLASSIC_GREEN{ArmStyle::Plus, {true, true, true, true}, 6, 2, 3, GREEN,
                                  false, 2, false, GREEN, false, 10, 1, GREEN, true, 1, BLACK, 0, 0};
// Arms are off, yet length, thickness, gap and colour keep set values, and these carry into the
// new profile.
constexpr Crosshair SMALL_DOT{ArmStyle::Off, {true, true, true, true}, 6, 2, 3, GREEN,
                              true, 3, false, WHITE, false, 10, 1, GREEN, true, 1, BLACK, 0, 0};
constexpr Crosshair CYAN_CROSS_DOT{ArmStyle::Plus, {true, true, true, true}, 5, 2, 4, {0, 255, 255, 255},
                                   true, 2, false, {0, 255, 255, 255}, false, 10, 1, GREEN, true, 1, BLACK, 0, 0};
constexpr Crosshair T_SHAPE{ArmStyle::Plus, {false, true, true, true}, 6, 2, 3, {255, 255, 0, 255},
                            false, 2, false, GREEN, false, 10, 1, GREEN, true, 1, BLACK, 0, 0};
constexpr Crosshair CIRCLE_DOT{ArmStyle::Off, {true, true, true, true}, 6, 2, 3, GREEN,
                               true, 3, true, {255, 0, 80, 255}, true, 12, 1, {255, 0, 80, 255}, true, 1, BLACK, 0, 0};
constexpr Crosshair DIAGONAL_X{ArmStyle::Diagonal, {true, true, true, true}, 7, 2, 3, {255, 60, 60, 255},
                               false, 2, false, GREEN, false, 10, 1, GREEN, true, 1, BLACK, 0, 0};
// A ring of radius 40 and thickness 2, white at alpha 180 so it is partly see-through.
constexpr Crosshair BIG_SHOTGUN_RING{ArmStyle::Off, {true, true, true, true}, 6, 2, 3, GREEN,
                                     true, 2, false, WHITE, true, 40, 2, {255, 255, 255, 180}, true, 1, BLACK, 0, 0};

}  // namespace

// Each name also becomes the new profile's name when its button is pressed.
const std::array<Preset, 7> PRESETS{{
    {"Classic green", CLASSIC_GREEN},
    {"Small dot", SMALL_DOT},
    {"Cyan cross + dot", CYAN_CROSS_DOT},
    {"T shape", T_SHAPE},
    {"Circle dot", CIRCLE_DOT},
    {"Diagonal X", DIAGONAL_X},
    {"Big shotgun ring", BIG_SHOTGUN_RING},
}};

}  // namespace velkor
