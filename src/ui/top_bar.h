// The top bar (title, version, on/off toggle, "Quit app", hotkey hint or
// conflict warning) and the status line at the bottom of the window.
#pragma once

#include <optional>

#include "app/settings_app.h"
#include "ui/ui_frame.h"

namespace velkor {

// One horizontal row; a click on the toggle flips `overlay_on`, "Quit app"
// sets `quitting` and asks the window to close.
void top_bar(const UiFrame& ui, bool& overlay_on, uint32_t hotkey_vk, const SharedState& shared, bool& quitting);

void status_line(const UiFrame& ui, const std::optional<Status>& status);

}  // namespace velkor
