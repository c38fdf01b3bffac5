// The App settings section: hotkey and monitor pickers, the three switches and
// the note on games' rules. Edits the given config fields in place.
#pragma once

#include <cstdint>
#include <vector>

#include "overlay/shared_state.h"
#include "ui/ui_frame.h"

namespace velkor {

void app_settings_section(const UiFrame& ui, const char* title, uint32_t& hotkey_vk, uint64_t& monitor,
                          bool& keep_running, bool& center_on_window, bool& hide_from_capture,
                          const std::vector<MonitorEntry>& monitors);

}  // namespace velkor
