#include "ui/top_bar.h"

#include <algorithm>
#include <string>

#include <imgui_internal.h>

#include "ui/colors.h"
#include "ui/hotkeys.h"
#include "ui/status.h"
#include "ui/widgets.h"

namespace velkor {

static const char* toggle_text(bool overlay_on) { return overlay_on ? "Crosshair: ON" : "Crosshair: OFF"; }

// At least 150 x 30 points, whichever text it shows.
static ImVec2 toggle_size(const UiFrame& ui, const char* text) {
    ImGui::PushFont(ui_font(TextSize::Toggle));
    const ImVec2 padding = ImGui::GetStyle().FramePadding;
    const ImVec2 text_size = ImGui::CalcTextSize(text);
    ImGui::PopFont();
    return ImVec2(std::max(ui.px(150), text_size.x + 2 * padding.x), std::max(ui.px(30), text_size.y + 2 * padding.y));
}

// Text and fill come from the state before the click, so the button shows the
// other state from the next frame on.
static void overlay_toggle(const UiFrame& ui, bool& overlay_on) {
    const char* text = toggle_text(overlay_on);
    const ImU32 fill = to_imu32(overlay_on ? TOGGLE_ON_FILL : TOGGLE_OFF_FILL);
    const ImVec2 size = toggle_size(ui, text);

    ImGui::PushFont(ui_font(TextSize::Toggle));
    ImGui::PushStyleColor(ImGuiCol_Text, to_imu32(WHITE));
    ImGui::PushStyleColor(ImGuiCol_Button, fill);
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, fill);
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, fill);
    const bool clicked = ImGui::Button(text, size);
    ImGui::PopStyleColor(4);
    ImGui::PopFont();
    if (clicked) overlay_on = !overlay_on;
}

static void hotkey_line(uint32_t hotkey_vk, const SharedState& shared) {
    const std::string name = hotkey_key_name(hotkey_vk);
    if (shared.hotkey_registered.load())
        label("Press " + name + " anywhere (also in game) to show / hide");
    else
        colored_label(name + " is already used by another app - pick another hotkey", WARNING_COLOR);
}

// Places the next item of the row so that it is centred on the row's height.
static void center_in_row(float row_top, float row_height, float item_height) {
    ImGui::SetCursorPosY(row_top + std::max(0.0f, (row_height - item_height) / 2));
}

// ImGui ends a row one line height below its last item; a centred item sits
// lower than the row's top, so end the row at its real bottom instead.
static void end_row(float row_top, float row_height, float max_before) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    const float bottom = window->Pos.y - window->Scroll.y + row_top + row_height;
    window->DC.CursorPos.y = bottom + ImGui::GetStyle().ItemSpacing.y;
    window->DC.CursorPos.x = window->DC.CursorStartPos.x + window->DC.Indent.x;
    window->DC.CursorMaxPos.y = std::max(max_before, bottom);
    window->DC.PrevLineSize.y = row_height;
}

void top_bar(const UiFrame& ui, bool& overlay_on, uint32_t hotkey_vk, const SharedState& shared, bool& quitting) {
    const float max_before = ImGui::GetCurrentWindow()->DC.CursorMaxPos.y;
    const float row_top = ImGui::GetCursorPosY();
    const float row_height = toggle_size(ui, toggle_text(overlay_on)).y;
    const float text_height = ImGui::GetTextLineHeight();

    ImGui::PushFont(ui_font(TextSize::Title));
    const float title_height = ImGui::GetTextLineHeight();
    ImGui::PopFont();
    center_in_row(row_top, row_height, title_height);
    colored_label("VELKOR CROSSHAIR", ACCENT_GREEN, TextSize::Title);
    ImGui::SameLine();
    center_in_row(row_top, row_height, text_height);
    weak_label("v" VELKOR_UI_VERSION);
    same_line_space(ui, 16);
    center_in_row(row_top, row_height, row_height);
    overlay_toggle(ui, overlay_on);
    same_line_space(ui, 8);
    center_in_row(row_top, row_height, ImGui::GetFrameHeight());
    if (ImGui::Button("Quit app")) {
        quitting = true;
        ui.shell.send_close();
    }
    same_line_space(ui, 8);
    center_in_row(row_top, row_height, text_height);
    hotkey_line(hotkey_vk, shared);
    end_row(row_top, row_height, max_before);
}

void status_line(const UiFrame& ui, const std::optional<Status>& status) {
    weak_label(status_line_text(status, ui.now));
}

}  // namespace velkor
