// The left panel. Each button acts right after it is added, so the items below
// it in the same frame see the change; the list above shows it from the next
// frame on.
#include "ui/profiles.h"

#include <algorithm>
#include <cfloat>
#include <optional>
#include <string>
#include <string_view>

#include <imgui.h>

#include "config/share_code.h"
#include "ui/paste_text.h"
#include "ui/presets.h"
#include "ui/profile_ops.h"
#include "ui/status.h"
#include "ui/widgets.h"

namespace velkor {

static constexpr float LIST_MAX_HEIGHT = 200;
static constexpr float IMPORT_FIELD_WIDTH = 150;

// One selectable row per profile. The name is drawn as a plain label over
// the row, so a name holding "##" shows as typed; a line break in a name
// from a hand-edited file ends what the row shows.
// The height is computed from the row count rather than measured, so it is
// right in the frame in which the list changed.
static void profile_list(const UiFrame& ui, const AppConfig& config, uint64_t& active) {
    const float rows = float(config.profiles.size());
    const float content = rows * ImGui::GetTextLineHeightWithSpacing() - ImGui::GetStyle().ItemSpacing.y;
    ImGui::BeginChild("profile_list", ImVec2(0, std::min(content, ui.px(LIST_MAX_HEIGHT))));
    for (size_t i = 0; i < config.profiles.size(); ++i) {
        ImGui::PushID(int(i));
        const ImVec2 row = ImGui::GetCursorPos();
        const bool selected = active == i;
        if (selectable("##profile", selected)) active = i;
        // The label has the row's height, so it also moves on to the next row.
        ImGui::SetCursorPos(row);
        const std::string& name = config.profiles[i].name;
        single_line_label(std::string_view(name).substr(0, name.find('\n')));
        ImGui::PopID();
    }
    ImGui::EndChild();
}

static void profile_buttons(AppConfig& config) {
    if (ImGui::Button("New")) new_profile(config);
    ImGui::SameLine();
    if (ImGui::Button("Copy")) copy_active_profile(config);
    ImGui::SameLine();
    ImGui::BeginDisabled(config.profiles.size() < 2);
    if (ImGui::Button("Delete")) delete_active_profile(config);
    ImGui::EndDisabled();
}

static void profile_name_row(AppConfig& config) {
    ImGui::AlignTextToFramePadding();
    label("Name");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(-FLT_MIN);
    input_text("##name", config.profiles[config.active].name);
}

static void preset_buttons(AppConfig& config) {
    for (const Preset& preset : PRESETS)
        if (ImGui::Button(preset.name)) append_profile(config, Profile{preset.name, preset.crosshair});
}

// The field only edits the text; importing is the next button's job.
static void paste_share_code(const UiFrame& ui, std::string& import_text) {
    ImGui::SetNextItemWidth(ui.px(IMPORT_FIELD_WIDTH));
    input_text("##import", import_text, "Paste VX1-... code");
    ImGui::SameLine();
    if (ImGui::Button("Paste")) {
        // No text on the clipboard (or none to be had) leaves the field alone.
        if (const std::optional<std::string> text = ui.shell.read_clipboard_text())
            import_text = pasted_import_text(*text);
    }
}

static void import_share_code(const UiFrame& ui, SettingsApp& app) {
    if (std::optional<Crosshair> crosshair = decode_share_code(app.import_text)) {
        append_profile(app.config, Profile{"Imported", *crosshair});
        app.import_text.clear();
        set_status(app, "Crosshair imported", ui.now);
    } else {
        set_status(app, "That is not a valid Velkor Crosshair code", ui.now);
    }
}

void profiles_panel(const UiFrame& ui, SettingsApp& app) {
    AppConfig& config = app.config;
    heading("Profiles");
    profile_list(ui, config, config.active);
    profile_buttons(config);
    profile_name_row(config);
    ImGui::Separator();

    heading("Presets");
    weak_label("Adds the preset as a new profile");
    preset_buttons(config);
    ImGui::Separator();

    heading("Share code");
    if (ImGui::Button("Copy code of this crosshair")) {
        ImGui::SetClipboardText(encode_share_code(active_crosshair(config)).c_str());
        set_status(app, "Share code copied to clipboard", ui.now);
    }
    paste_share_code(ui, app.import_text);
    if (ImGui::Button("Import as new profile")) import_share_code(ui, app);
}

}  // namespace velkor
