// The five panels of the settings window. ImGui has no panel system, so each
// panel is a fixed, undecorated window placed from the viewport every frame:
// top and bottom span the width with the height of their content, the left
// panel is 230 points wide, the right one has the width the user dragged its
// inner edge to (kept for the session in ImGui's state storage), and the
// central panel takes what remains.
#include "ui/panels.h"

#include <algorithm>

#include <imgui.h>
#include <imgui_internal.h>

#include "ui/preview.h"
#include "ui/profiles.h"
#include "ui/sections.h"
#include "ui/top_bar.h"
#include "ui/ui_frame.h"
#include "ui/widgets.h"

namespace velkor {

namespace {

constexpr float EDGE_PANEL_MIN_HEIGHT = 20;
constexpr float LEFT_PANEL_WIDTH = 230;
constexpr float RIGHT_PANEL_DEFAULT_WIDTH = 320;
constexpr float RIGHT_PANEL_MIN_WIDTH = 96;
constexpr float CENTRAL_MARGIN = 8;
constexpr float RESIZE_GRIP_WIDTH = 5;

constexpr ImGuiWindowFlags PANEL_FLAGS = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                                         ImGuiWindowFlags_NoScrollWithMouse;

constexpr const char* TOP_PANEL_ID = "##velkor_top_panel";
constexpr const char* BOTTOM_PANEL_ID = "##velkor_bottom_panel";
constexpr const char* LEFT_PANEL_ID = "##velkor_left_panel";
constexpr const char* RIGHT_PANEL_ID = "##velkor_right_panel";
constexpr const char* CENTRAL_PANEL_ID = "##velkor_central_panel";

}  // namespace

// ---------------------------------------------------------------------------
// Panel contents
// ---------------------------------------------------------------------------

static void top_panel(const UiFrame& ui, SettingsApp& app) {
    add_space(ui, 4);
    top_bar(ui, app.config.overlay_on, app.config.hotkey_vk, *app.shared, app.quitting);
    add_space(ui, 4);
}

static void vertical_scroll(const char* id, const std::function<void()>& content) {
    ImGui::BeginChild(id, ImVec2(0, 0), ImGuiChildFlags_None, ImGuiWindowFlags_None);
    content();
    ImGui::EndChild();
}

static void profiles_scroll(const UiFrame& ui, SettingsApp& app) {
    vertical_scroll("profiles_scroll", [&] { profiles_panel(ui, app); });
}

static void settings_scroll(const UiFrame& ui, SettingsApp& app) {
    vertical_scroll("settings_scroll", [&] { settings_sections(ui, app); });
}

// ---------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------

// A panel whose height follows its content; returns that height. `bottom`
// anchors it to the viewport's lower edge instead of the upper one.
static float edge_panel(const UiFrame& ui, const char* id, bool bottom, const std::function<void()>& content) {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    const ImVec2 pos(viewport->WorkPos.x, bottom ? viewport->WorkPos.y + viewport->WorkSize.y : viewport->WorkPos.y);
    ImGui::SetNextWindowPos(pos, ImGuiCond_Always, ImVec2(0.0f, bottom ? 1.0f : 0.0f));
    ImGui::SetNextWindowSizeConstraints(ImVec2(viewport->WorkSize.x, ui.px(EDGE_PANEL_MIN_HEIGHT)),
                                        ImVec2(viewport->WorkSize.x, FLT_MAX));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::Begin(id, nullptr, PANEL_FLAGS | ImGuiWindowFlags_AlwaysAutoResize);
    ImGui::PopStyleVar();
    content();
    const float height = ImGui::GetWindowHeight();
    ImGui::End();
    return height;
}

static void fixed_panel(const char* id, ImVec2 pos, ImVec2 size, const std::function<void()>& content) {
    ImGui::SetNextWindowPos(pos, ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(std::max(size.x, 0.0f), std::max(size.y, 0.0f)), ImGuiCond_Always);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::Begin(id, nullptr, PANEL_FLAGS | ImGuiWindowFlags_NoScrollbar);
    ImGui::PopStyleVar();
    content();
    ImGui::End();
}

// The right panel's width in points as last dragged, kept in the panel
// window's state storage (so for the session only), or the default.
static ImGuiID right_width_key() { return ImHashStr("right_panel_width"); }

static float right_panel_width() {
    const ImGuiWindow* window = ImGui::FindWindowByName(RIGHT_PANEL_ID);
    return window ? window->StateStorage.GetFloat(right_width_key(), RIGHT_PANEL_DEFAULT_WIDTH)
                  : RIGHT_PANEL_DEFAULT_WIDTH;
}

// The drag handle on the right panel's inner (left) edge.
static void right_panel_grip(const UiFrame& ui, float max_points) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    const ImRect grip(window->Pos, ImVec2(window->Pos.x + ui.px(RESIZE_GRIP_WIDTH), window->Pos.y + window->Size.y));
    const ImGuiID id = window->GetID("##resize");
    // The window's own clip rectangle starts inside its padding; the grip
    // starts at the very edge.
    ImGui::PushClipRect(grip.Min, grip.Max, false);
    ImGui::ItemAdd(grip, id, nullptr, ImGuiItemFlags_NoNav);
    bool hovered = false, held = false;
    ImGui::ButtonBehavior(grip, id, &hovered, &held, ImGuiButtonFlags_FlattenChildren);
    if (hovered || held) ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeEW);
    if (held) {
        const ImGuiViewport* viewport = ImGui::GetMainViewport();
        const float right_edge = viewport->WorkPos.x + viewport->WorkSize.x;
        const float points = std::clamp((right_edge - ImGui::GetIO().MousePos.x) / ui.ppp, RIGHT_PANEL_MIN_WIDTH,
                                        std::max(RIGHT_PANEL_MIN_WIDTH, max_points));
        window->StateStorage.SetFloat(right_width_key(), points);
    }
    if (hovered || held)
        window->DrawList->AddLine(grip.Min, ImVec2(grip.Min.x, grip.Max.y),
                                  ImGui::GetColorU32(held ? ImGuiCol_SeparatorActive : ImGuiCol_SeparatorHovered),
                                  ui.px(2));
    ImGui::PopClipRect();
}

void build_panels(SettingsApp& app, Shell& shell, TimePoint now) {
    const UiFrame ui{shell, shell.pixels_per_point(), now};

    const float top_height = edge_panel(ui, TOP_PANEL_ID, false, [&] { top_panel(ui, app); });
    const float bottom_height = edge_panel(ui, BOTTOM_PANEL_ID, true, [&] { status_line(ui, app.status); });

    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    const float x0 = viewport->WorkPos.x;
    const float y0 = viewport->WorkPos.y + top_height;
    const float width = viewport->WorkSize.x;
    const float height = std::max(0.0f, viewport->WorkSize.y - top_height - bottom_height);

    const float left_width = ui.px(LEFT_PANEL_WIDTH);
    fixed_panel(LEFT_PANEL_ID, ImVec2(x0, y0), ImVec2(left_width, height), [&] { profiles_scroll(ui, app); });

    const float max_right_points = (width - left_width) / ui.ppp;
    const float right_width = ui.px(std::clamp(right_panel_width(), RIGHT_PANEL_MIN_WIDTH,
                                               std::max(RIGHT_PANEL_MIN_WIDTH, max_right_points)));
    fixed_panel(RIGHT_PANEL_ID, ImVec2(x0 + width - right_width, y0), ImVec2(right_width, height), [&] {
        right_panel_grip(ui, max_right_points);
        preview_panel(ui, app);
    });

    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(ui.px(CENTRAL_MARGIN), ui.px(CENTRAL_MARGIN)));
    fixed_panel(CENTRAL_PANEL_ID, ImVec2(x0 + left_width, y0), ImVec2(width - left_width - right_width, height),
                [&] { settings_scroll(ui, app); });
    ImGui::PopStyleVar();
}

}  // namespace velkor
