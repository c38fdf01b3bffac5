/*
 * Each picker row is a label sized by picker_label followed by a combo box whose choices write
 * straight into the referenced config field, so a click takes effect in the same frame. The
 * checkboxes edit their flags the same way, and the rules note closes the section after a small
 * gap.
 */
#include "ui/app_settings.h"

#include <algorithm>
#include <string>
#include <string_view>

#include <imgui.h>

#include "ui/colors.h"
#include "ui/hotkeys.h"
#include "ui/widgets.h"

namespace velkor {

inline constexpr std::string_view RULES_NOTE =
    "Some games, leagues and tournaments don't allow crosshair overlays in their rules, even though the overlay "
    "never touches the game. Check a game's rules before you use it there.";

static constexpr float PICKER_WIDTH = 180;
static constexpr float PICKER_MIN_WIDTH = 100;  // still shows "Page Down" and the arrow

static void hotkey_choices(uint32_t& hotkey_vk) {
    for (const HotkeyKey& key : HOTKEY_KEYS) {
        const bool selected = hotkey_vk == key.vk;
        if (selectable(key.name, selected)) hotkey_vk = key.vk;
        // Giving the current choice default focus makes the opened list start with keyboard focus
        // on the key in use.
        if (selected) ImGui::SetItemDefaultFocus();
    }
}

// The label, then the width of the drop-down that follows it: narrower where
// the row is short of room, and on the next line when even the narrowest
// would not fit beside the label.
static void picker_label(const UiFrame& ui, const char* text) {
    ImGui::AlignTextToFramePadding();
    label(text);
    same_line_or_wrap(ui.px(PICKER_MIN_WIDTH));
    // The drop-down takes the preferred width, or only what is left of the line when less remains,
    // so it never runs past the row's right edge.
    ImGui::SetNextItemWidth(std::min(ui.px(PICKER_WIDTH), ImGui::GetContentRegionAvail().x));
}

static void hotkey_row(const UiFrame& ui, uint32_t& hotkey_vk) {
    picker_label(ui, "Show / hide hotkey");
    if (ImGui::BeginCombo("##hotkey", hotkey_key_name(hotkey_vk), ImGuiComboFlags_HeightLargest)) {
        hotkey_choices(hotkey_vk);
        ImGui::EndCombo();
    }
}

static void monitor_choices(const std::vector<MonitorEntry>& monitors, uint64_t& monitor) {
    for (size_t i = 0; i < monitors.size(); ++i) {
        const std::string caption = monitors[i].label + (monitors[i].primary ? " - main" : "");
        // A stored index at or past the end of the list matches no entry, so nothing is shown as
        // selected.
        const bool selected = monitor == i;
        // Dear ImGui derives item IDs from their labels; pushing the index keeps two monitors with
        // the same caption from sharing an ID.
        ImGui::PushID(int(i));
        if (selectable(caption.c_str(), selected)) monitor = i;
        if (selected) ImGui::SetItemDefaultFocus();
        ImGui::PopID();
    }
}

const char* monitor_caption(const std::vector<MonitorEntry>& monitors, uint64_t monitor) {
    // Any index the current list does not reach is shown as "Main screen" instead of indexing out
    // of range.
    return monitor < monitors.size() ? monitors[monitor].label.c_str() : "Main screen";
}

static void monitor_row(const UiFrame& ui, const std::vector<MonitorEntry>& monitors, uint64_t& monitor) {
    picker_label(ui, "Monitor");
    // The closed combo shows only the label, while the open list adds " - main" for the primary
    // monitor.
    if (ImGui::BeginCombo("##monitor", monitor_caption(monitors, monitor), ImGuiComboFlags_HeightLargest)) {
        monitor_choices(monitors, monitor);
        ImGui::EndCombo();
    }
}

void app_settings_section(const UiFrame& ui, const char* title, uint32_t& hotkey_vk, uint64_t& monitor,
                          bool& keep_running, bool& center_on_window, bool& hide_from_capture,
                          const std::vector<MonitorEntry>& monitors) {
    colored_label(title, ACCENT_GREEN);
    hotkey_row(ui, hotkey_vk);
    monitor_row(ui, monitors, monitor);
    wrapped_checkbox(
        "Closing this window keeps the crosshair running (start VelkorCrosshair.exe again to reopen settings)",
        keep_running);
    wrapped_checkbox("Center on the game window instead of the monitor (for windowed games)", center_on_window);
    wrapped_checkbox("Hide crosshair from recordings and screenshots (OBS, Snipping Tool)", hide_from_capture);
    add_space(ui, 6);
    // The note closes the section, below the three switches.
    weak_label(RULES_NOTE);
}

}  // namespace velkor
