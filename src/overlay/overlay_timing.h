// The overlay loop's clock: the timer period for the current settings and the
// ticks on which the monitor refresh and the z-order check run. Portable.
#pragma once

#include <cstdint>

namespace velkor {

inline constexpr uint32_t SLOW_TIMER_MS = 500;
inline constexpr uint32_t FAST_TIMER_MS = 33;  // while following a game window

// Fast only while the crosshair is shown and follows the game window.
constexpr uint32_t timer_period_for(bool overlay_on, bool center_on_window) {
    return overlay_on && center_on_window ? FAST_TIMER_MS : SLOW_TIMER_MS;
}

constexpr bool is_fast_timer(uint32_t period_ms) { return period_ms < 100; }

// About every 2 s on the slow timer, about every 4 s on the fast one.
constexpr bool monitor_refresh_due(uint32_t tick, uint32_t period_ms) {
    return tick % (is_fast_timer(period_ms) ? 125u : 4u) == 0;
}

// About every 0.5 s either way.
constexpr bool z_order_due(uint32_t tick, uint32_t period_ms) {
    return tick % (is_fast_timer(period_ms) ? 15u : 1u) == 0;
}

}  // namespace velkor
