// The central column. Every widget writes its field in the frame of the click
// or drag, so the widgets below it already see the new value; clamping,
// change detection and saving happen after the panels.
#include "ui/sections.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>

#include "ui/app_settings.h"
#include "ui/color_convert.h"
#include "ui/colors.h"
#include "ui/widgets.h"

namespace velkor {

inline constexpr std::string_view ODD_THICKNESS_NOTE =
    "Odd thickness: 0.5 px right/down of the true center (no app can split a pixel). "
    "Use 2, 4, 6... for a mathematically exact center.";

// ---------------------------------------------------------------------------
// Building blocks
// ---------------------------------------------------------------------------

static void row_label(const char* text) {
    ImGui::AlignTextToFramePadding();
    label(text);
}

// The colour round-trips through the button's 8-bit premultiplied form every
// frame the row is shown, so an untouched colour settles to what the button
// can hold; then "Opacity" edits the alpha byte alone. Beside the button the
// slider fills the row; in a narrow column it goes below, lined up with the
// section's other sliders (`column_width`).
static void color_row(const UiFrame& ui, const char* text, Color& color, float column_width) {
    ImGui::PushID(text);
    row_label(text);
    ImGui::SameLine();

    const Color shown = unpremultiply(premultiply(color));
    float edit[4] = {shown.r / 255.0f, shown.g / 255.0f, shown.b / 255.0f, shown.a / 255.0f};
    constexpr ImGuiColorEditFlags flags = ImGuiColorEditFlags_NoInputs | ImGuiColorEditFlags_NoLabel |
                                          ImGuiColorEditFlags_AlphaBar | ImGuiColorEditFlags_AlphaPreviewHalf |
                                          ImGuiColorEditFlags_Uint8;
    if (ImGui::ColorEdit4("##color", edit, flags)) {
        auto byte = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        color = unpremultiply(premultiply(Color{byte(edit[0]), byte(edit[1]), byte(edit[2]), byte(edit[3])}));
    } else {
        color = shown;
    }

    const float width =
        same_line_or_wrap(int_slider_min_width(ui, "Opacity")) ? slider_width(ui, {"Opacity"}) : column_width;
    int32_t alpha = color.a;
    if (int_slider(ui, "Opacity", alpha, 0, 255, width)) color.a = uint8_t(alpha);
    ImGui::PopID();
}

static bool same_color_button() { return ImGui::SmallButton("Same color as lines"); }

static void section_title(const char* title) { colored_label(title, ACCENT_GREEN); }

// ---------------------------------------------------------------------------
// Sections
// ---------------------------------------------------------------------------

// The rows of choices and flags flow onto further lines in a narrow column.
static void arm_style_row(ArmStyle& arms) {
    row_label("Style");
    if (choice("Cross +", arms == ArmStyle::Plus, true)) arms = ArmStyle::Plus;
    if (choice("Diagonal X", arms == ArmStyle::Diagonal, true)) arms = ArmStyle::Diagonal;
    if (choice("Off", arms == ArmStyle::Off, true)) arms = ArmStyle::Off;
}

static void arm_toggles_row(std::array<bool, 4>& arm_enabled) {
    static constexpr const char* ARM_NAMES[4] = {"Top", "Right", "Bottom", "Left"};
    row_label("Show");
    const ImGuiStyle& style = ImGui::GetStyle();
    for (int arm = ARM_TOP; arm <= ARM_LEFT; ++arm) {
        same_line_or_wrap(ImGui::GetFrameHeight() + style.ItemInnerSpacing.x + ImGui::CalcTextSize(ARM_NAMES[arm]).x);
        ImGui::Checkbox(ARM_NAMES[arm], &arm_enabled[arm]);
    }
}

static void dot_shape_row(bool& dot_round) {
    row_label("Shape");
    if (choice("Square", !dot_round, true)) dot_round = false;
    if (choice("Round", dot_round, true)) dot_round = true;
}

// Each section's sliders share one width (see slider_width), taken from the
// widest of the section's slider texts, the colour row's "Opacity" included.
static void lines_section(const UiFrame& ui, const char* title, Crosshair& c) {
    section_title(title);
    arm_style_row(c.arms);
    if (c.arms == ArmStyle::Off) return;
    arm_toggles_row(c.arm_enabled);
    const float width = slider_width(ui, {"Length", "Thickness", "Gap", "Opacity"});
    int_slider(ui, "Length", c.length, LENGTH_RANGE.min, LENGTH_RANGE.max, width);
    int_slider(ui, "Thickness", c.thickness, THICKNESS_RANGE.min, THICKNESS_RANGE.max, width);
    if (c.thickness % 2 != 0) weak_label(ODD_THICKNESS_NOTE, TextSize::Small);
    int_slider(ui, "Gap", c.gap, GAP_RANGE.min, GAP_RANGE.max, width);
    color_row(ui, "Color", c.color, width);
}

static void center_dot_section(const UiFrame& ui, const char* title, Crosshair& c) {
    section_title(title);
    wrapped_checkbox("Show center dot", c.dot);
    if (!c.dot) return;
    const float width = slider_width(ui, {"Size", "Opacity"});
    int_slider(ui, "Size", c.dot_size, DOT_SIZE_RANGE.min, DOT_SIZE_RANGE.max, width);
    dot_shape_row(c.dot_round);
    color_row(ui, "Color", c.dot_color, width);
    if (same_color_button()) c.dot_color = c.color;
}

static void circle_section(const UiFrame& ui, const char* title, Crosshair& c) {
    section_title(title);
    wrapped_checkbox("Show circle", c.circle);
    if (!c.circle) return;
    const float width = slider_width(ui, {"Radius", "Thickness", "Opacity"});
    int_slider(ui, "Radius", c.circle_radius, CIRCLE_RADIUS_RANGE.min, CIRCLE_RADIUS_RANGE.max, width);
    int_slider(ui, "Thickness", c.circle_thickness, CIRCLE_THICKNESS_RANGE.min, CIRCLE_THICKNESS_RANGE.max, width);
    color_row(ui, "Color", c.circle_color, width);
    if (same_color_button()) c.circle_color = c.color;
}

static void outline_section(const UiFrame& ui, const char* title, Crosshair& c) {
    section_title(title);
    wrapped_checkbox("Outline (easier to see on any background)", c.outline);
    if (!c.outline) return;
    const float width = slider_width(ui, {"Thickness", "Opacity"});
    int_slider(ui, "Thickness", c.outline_thickness, OUTLINE_THICKNESS_RANGE.min, OUTLINE_THICKNESS_RANGE.max, width);
    color_row(ui, "Color", c.outline_color, width);
}

static void position_section(const UiFrame& ui, const char* title, std::string placement, Crosshair& c) {
    section_title(title);
    label(placement, TextSize::Mono);
    placement.clear();
    const float width = slider_width(ui, {"Offset X", "Offset Y"});
    int_slider(ui, "Offset X", c.offset_x, OFFSET_RANGE.min, OFFSET_RANGE.max, width);
    int_slider(ui, "Offset Y", c.offset_y, OFFSET_RANGE.min, OFFSET_RANGE.max, width);
    if (ImGui::Button("Back to exact center")) {
        c.offset_x = 0;
        c.offset_y = 0;
    }
}

// ---------------------------------------------------------------------------
// The column
// ---------------------------------------------------------------------------

void settings_sections(const UiFrame& ui, SettingsApp& app) {
    AppConfig& config = app.config;
    Crosshair& c = config.profiles[config.active].crosshair;

    // Copies under the overlay's locks, one at a time, never held while
    // building widgets: the overlay thread wakes the GUI holding placement_text.
    std::string placement;
    {
        std::lock_guard lock(app.shared->placement_text_mutex);
        placement = app.shared->placement_text;
    }

    const auto section = [&](const char* title, auto body) {
        group_frame(ui, title, [&] { body(title); });
        add_space(ui, 4);
    };
    section("Lines", [&](const char* t) { lines_section(ui, t, c); });
    section("Center dot", [&](const char* t) { center_dot_section(ui, t, c); });
    section("Circle", [&](const char* t) { circle_section(ui, t, c); });
    section("Outline", [&](const char* t) { outline_section(ui, t, c); });
    section("Position", [&](const char* t) { position_section(ui, t, std::move(placement), c); });

    std::vector<MonitorEntry> monitors;
    {
        std::lock_guard lock(app.shared->monitors_mutex);
        monitors = app.shared->monitors;
    }
    section("App settings", [&](const char* t) {
        app_settings_section(ui, t, config.hotkey_vk, config.monitor, config.keep_running, config.center_on_window,
                             config.hide_from_capture, monitors);
    });
}

}  // namespace velkor
