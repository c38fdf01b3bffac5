// The status message: set by the panels to report a result, shown in the
// status line for STATUS_LIFETIME, otherwise the line shows STATUS_HINT.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "app/settings_app.h"

namespace velkor {

inline constexpr std::string_view STATUS_HINT =
    "External overlay: no injection, no game memory access. Use borderless / windowed fullscreen in game.";
inline constexpr std::chrono::seconds STATUS_LIFETIME{4};

// Replaces any previous message; `now` is the frame's monotonic time.
void set_status(SettingsApp& app, std::string_view text, TimePoint now);

// Age of a time point; zero when the clock reads earlier than it.
Clock::duration age_at(TimePoint stamp, TimePoint now);

// What the status line shows at `now`.
std::string_view status_line_text(const std::optional<Status>& status, TimePoint now);

}  // namespace velkor
