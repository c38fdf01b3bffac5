// Target choice, window position and placement text.
#include "overlay/placement.h"

namespace velkor {

namespace {

// Sizes and half sizes in 32-bit arithmetic that wraps instead of overflowing.
struct Extent {
    int32_t w, h, hw, hh;
};

// Subtracts in 64 bits and truncates to 32, so a huge span wraps instead of overflowing. Halves
// round toward zero, e.g. width 1921 gives hw 960.
Extent extent_of(const Rect& r) {
    const auto w = static_cast<int32_t>(int64_t{r.right} - r.left);
    const auto h = static_cast<int32_t>(int64_t{r.bottom} - r.top);
    return {w, h, w / 2, h / 2};
}

}  // namespace

std::optional<Rect> monitor_rect(const std::vector<MonitorEntry>& monitors, uint64_t index) {
    if (monitors.empty()) return std::nullopt;
    // A stale index, e.g. after a monitor is removed, falls back to the first entry.
    const MonitorEntry& m = index < monitors.size() ? monitors[index] : monitors.front();
    return Rect{m.left, m.top, m.right, m.bottom};
}

Rect client_area_on_screen(Point origin, int32_t width, int32_t height) {
    return {origin.x, origin.y, static_cast<int32_t>(int64_t{origin.x} + width),
            static_cast<int32_t>(int64_t{origin.y} + height)};
}

Target choose_target(const Rect& monitor, bool center_on_window, Foreground foreground,
                     const std::optional<Rect>& foreign_client, std::optional<Rect>& game_rect) {
    if (!center_on_window) return {monitor, TARGET_MONITOR};
    // A click on the settings window keeps the overlay on the last game window, or on the monitor
    // before any game window has been seen.
    if (foreground == Foreground::NoneOrOwn) return {game_rect.value_or(monitor), TARGET_GAME_WINDOW};
    if (foreign_client) {
        const Extent e = extent_of(*foreign_client);
        // Strictly greater: a 100 x 100 client does not count, but 101 x 101 does.
        if (e.w > MIN_GAME_CLIENT && e.h > MIN_GAME_CLIENT) {
            game_rect = *foreign_client;
            return {*foreign_client, TARGET_GAME_WINDOW};
        }
    }
    return {monitor, TARGET_GAME_WINDOW};
}

Point overlay_position(const Rect& target, int32_t offset_x, int32_t offset_y, int32_t anchor) {
    const Extent e = extent_of(target);
    // E.g. target 0,0 to 1920,1080, zero offsets and anchor 20 gives 940, 520, which puts pixel
    // (20, 20) at 960, 540.
    return {static_cast<int32_t>(int64_t{target.left} + e.hw + offset_x - anchor),
            static_cast<int32_t>(int64_t{target.top} + e.hh + offset_y - anchor)};
}

std::string placement_text(const Target& target) {
    const Extent e = extent_of(target.rect);
    std::string text = "Center: ";
    text.append(std::to_string(e.hw)).append(", ").append(std::to_string(e.hh)).append(" (");
    text.append(target.label).append(" ").append(std::to_string(e.w)).append(" x ");
    text.append(std::to_string(e.h)).append(")");
    // An odd side means the half above was rounded down.
    if (e.w % 2 != 0 || e.h % 2 != 0) text.append(ODD_SIZE_NOTE);
    return text;
}

}  // namespace velkor
