// Where the overlay goes: the target rectangle (a monitor, or the foreground
// game window's client area), the window position that puts the crosshair's
// centre on the target's centre, and the "Center: " line for the settings
// window. Pure decisions over plain data; place_overlay makes the Windows
// queries and moves the window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "overlay/rect.h"
#include "overlay/shared_state.h"

namespace velkor {

// A foreground client area counts as a game window only when it is wider and
// taller than this.
inline constexpr int32_t MIN_GAME_CLIENT = 100;
inline constexpr std::string_view ODD_SIZE_NOTE = " - odd size, center rounded";

inline constexpr std::string_view TARGET_MONITOR = "monitor";
inline constexpr std::string_view TARGET_GAME_WINDOW = "game window";

struct Target {
    Rect rect;
    std::string_view label;  // TARGET_MONITOR or TARGET_GAME_WINDOW
};

struct Point {
    int32_t x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// The entry at `index`, the first one when the index is past the end, nothing
// when the list is empty (the caller then uses the primary screen).
std::optional<Rect> monitor_rect(const std::vector<MonitorEntry>& monitors, uint64_t index);

// A client area of `width` x `height` whose top-left corner lies at `origin`
// on the screen; sums in 64 bits, wrapped to 32 like every other size here.
Rect client_area_on_screen(Point origin, int32_t width, int32_t height);

// What the foreground query found when following the game window.
enum class Foreground {
    NoneOrOwn,  // no foreground window, or one of this process (the settings window)
    Foreign,    // a window of another process
};

// With `center_on_window` off the monitor is the target. Otherwise the label is
// "game window" whatever the rectangle: a foreign window whose client area
// (`foreign_client`, empty when it could not be read) is large enough becomes
// the target and is remembered in `game_rect`; a foreign window that does not
// count falls back to the monitor; no window or our own keeps the last game
// rectangle.
Target choose_target(const Rect& monitor, bool center_on_window, Foreground foreground,
                     const std::optional<Rect>& foreign_client, std::optional<Rect>& game_rect);

// Puts the top-left corner of the image's pixel (anchor, anchor) on the
// target's centre (half its size, rounded down) moved by the offsets.
Point overlay_position(const Rect& target, int32_t offset_x, int32_t offset_y, int32_t anchor);

// "Center: 960, 540 (monitor 1920 x 1080)", plus ODD_SIZE_NOTE when a side is
// odd. Depends on the target alone, never on the crosshair.
std::string placement_text(const Target& target);

}  // namespace velkor
