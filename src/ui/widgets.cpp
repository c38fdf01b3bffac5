#include "ui/widgets.h"

#include <algorithm>
#include <string>

#include <imgui_internal.h>

#include "ui/colors.h"
#include "ui/text_wrap.h"

namespace velkor {

// ---------------------------------------------------------------------------
// Labels
// ---------------------------------------------------------------------------

// A label is no ImGui item with an id, so automated UI tests (built with
// ImGui's test-engine hooks) would not see it; register it with the hooks.
// Without IMGUI_ENABLE_TEST_ENGINE this compiles to nothing.
static void register_label([[maybe_unused]] std::string_view text) {
#ifdef IMGUI_ENABLE_TEST_ENGINE
    ImGuiContext& g = *GImGui;
    const ImGuiID id = ImGui::GetID(text.data(), text.data() + text.size());
    const std::string copy(text);
    IMGUI_TEST_ENGINE_ITEM_ADD(id, g.LastItemData.Rect, nullptr);
    IMGUI_TEST_ENGINE_ITEM_INFO(id, copy.c_str(), 0);
#endif
}

// Labels wrap at the edge of the available width, so long notes stay readable
// in a narrow column (there is no horizontal scrolling). The breaks are our
// own: ImGui's would split "6..." after its first full stop.
static void text_in(std::string_view text, ImU32 color, TextSize size, bool wrap = true) {
    ImGui::PushFont(ui_font(size));
    ImGui::PushStyleColor(ImGuiCol_Text, color);
    ImGui::PushTextWrapPos(-1.0f);
    if (wrap) {
        const float width = ImGui::CalcWrapWidthForPos(ImGui::GetCurrentWindow()->DC.CursorPos, 0.0f);
        const std::string lines = wrap_text(text, width, [](std::string_view part) {
            return ImGui::CalcTextSize(part.data(), part.data() + part.size()).x;
        });
        ImGui::TextUnformatted(lines.data(), lines.data() + lines.size());
    } else {
        ImGui::TextUnformatted(text.data(), text.data() + text.size());
    }
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
    ImGui::PopFont();
    register_label(text);
}

void label(std::string_view text, TextSize size) {
    text_in(text, ImGui::GetColorU32(ImGuiCol_Text), size);
}

void single_line_label(std::string_view text) {
    text_in(text, ImGui::GetColorU32(ImGuiCol_Text), TextSize::Body, false);
}

void weak_label(std::string_view text, TextSize size) {
    text_in(text, ImGui::GetColorU32(ImGuiCol_TextDisabled), size);
}

void colored_label(std::string_view text, Color color, TextSize size) {
    text_in(text, to_imu32(color), size);
}

void heading(std::string_view text) { label(text, TextSize::Heading); }

// ---------------------------------------------------------------------------
// Spacing
// ---------------------------------------------------------------------------

void add_space(const UiFrame& ui, float points) {
    // The Dummy is followed by the usual spacing, which counts towards the gap.
    const float spacing = ImGui::GetStyle().ItemSpacing.y;
    ImGui::Dummy(ImVec2(0.0f, std::max(0.0f, ui.px(points) - spacing)));
}

bool same_line_or_wrap(float width) {
    ImGui::SameLine();
    if (ImGui::GetContentRegionAvail().x >= width) return true;
    ImGui::NewLine();
    return false;
}

void same_line_space(const UiFrame& ui, float points) {
    ImGui::SameLine(0.0f, ImGui::GetStyle().ItemSpacing.x + ui.px(points));
}

// ---------------------------------------------------------------------------
// Integer slider
// ---------------------------------------------------------------------------

static constexpr float SLIDER_BOX_WIDTH = 52;
static constexpr float SLIDER_BOX_MIN_WIDTH = 36;  // still shows "-500"
static constexpr float SLIDER_MIN_WIDTH = 32;
static constexpr float SLIDER_MAX_WIDTH = 220;

// Width of the number box, the spacing and the text beside the slider.
static float int_slider_extras(const UiFrame& ui, std::string_view text) {
    const float text_width = ImGui::CalcTextSize(text.data(), text.data() + text.size()).x;
    return ui.px(SLIDER_BOX_WIDTH) + text_width + 2 * ImGui::GetStyle().ItemSpacing.x;
}

float int_slider_min_width(const UiFrame& ui, std::string_view text) {
    return ui.px(SLIDER_MIN_WIDTH) + int_slider_extras(ui, text);
}

float slider_width(const UiFrame& ui, std::initializer_list<std::string_view> texts) {
    float extras = 0;
    for (std::string_view text : texts) extras = std::max(extras, int_slider_extras(ui, text));
    // The slider gives way before its text does: a word broken over two lines
    // ("Opacit" / "y") reads worse than a shorter slider.
    return std::clamp(ImGui::GetContentRegionAvail().x - extras, ui.px(SLIDER_MIN_WIDTH), ui.px(SLIDER_MAX_WIDTH));
}

bool int_slider(const UiFrame& ui, std::string_view text, int32_t& value, int32_t min, int32_t max, float width) {
    const float avail = ImGui::GetContentRegionAvail().x;
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const float text_width = ImGui::CalcTextSize(text.data(), text.data() + text.size()).x;
    float box_width = ui.px(SLIDER_BOX_WIDTH);
    // A row too narrow for the slider at `width` with its box and text: the
    // slider takes the row, the number box and the text go below it.
    const bool one_row = width + int_slider_extras(ui, text) <= avail;
    if (!one_row) {
        width = std::min(avail, ui.px(SLIDER_MAX_WIDTH));
        box_width = std::clamp(avail - spacing - text_width, ui.px(SLIDER_BOX_MIN_WIDTH), box_width);
    }

    ImGui::PushID(text.data(), text.data() + text.size());
    int v = value;
    ImGui::SetNextItemWidth(width);
    bool changed = ImGui::SliderInt("##slider", &v, min, max, "", ImGuiSliderFlags_AlwaysClamp);
    if (one_row) ImGui::SameLine();
    ImGui::SetNextItemWidth(box_width);
    if (ImGui::InputInt("##value", &v, 0, 0)) {
        v = std::clamp(v, min, max);
        changed = true;
    }
    same_line_or_wrap(text_width);
    single_line_label(text);
    ImGui::PopID();
    if (changed) value = v;
    return changed;
}

// ---------------------------------------------------------------------------
// Checkbox
// ---------------------------------------------------------------------------

bool wrapped_checkbox(const char* text, bool& value) {
    ImGui::PushID(text);
    bool changed = ImGui::Checkbox("##box", &value);
    ImGui::SameLine(0.0f, ImGui::GetStyle().ItemInnerSpacing.x);
    label(text);
    if (ImGui::IsItemClicked(ImGuiMouseButton_Left)) {
        value = !value;
        changed = true;
    }
    ImGui::PopID();
    return changed;
}

// ---------------------------------------------------------------------------
// Selectable rows and choices
// ---------------------------------------------------------------------------

bool selectable(const char* text, bool selected, ImVec2 size) {
    // ImGui paints a hovered or pressed row in its hover colours even when it
    // is selected; a selected row keeps the selection fill instead.
    if (selected) {
        const ImVec4 fill = ImGui::GetStyleColorVec4(ImGuiCol_Header);
        ImGui::PushStyleColor(ImGuiCol_HeaderHovered, fill);
        ImGui::PushStyleColor(ImGuiCol_HeaderActive, fill);
    }
    const bool clicked = ImGui::Selectable(text, selected, ImGuiSelectableFlags_None, size);
    if (selected) ImGui::PopStyleColor(2);
    return clicked;
}

bool choice(const char* text, bool selected, bool follows) {
    const float width = ImGui::CalcTextSize(text).x;
    if (follows) same_line_or_wrap(width);
    return selectable(text, selected, ImVec2(width, 0.0f));
}

// ---------------------------------------------------------------------------
// Text field
// ---------------------------------------------------------------------------

// ImGui edits a char buffer; let it grow the string as the text grows.
static int resize_string(ImGuiInputTextCallbackData* data) {
    if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
        auto* text = static_cast<std::string*>(data->UserData);
        text->resize(size_t(data->BufTextLen));
        data->Buf = text->data();
    }
    return 0;
}

bool input_text(const char* id, std::string& text, const char* hint) {
    return ImGui::InputTextWithHint(id, hint, text.data(), text.capacity() + 1, ImGuiInputTextFlags_CallbackResize,
                                    resize_string, &text);
}

// ---------------------------------------------------------------------------
// Group frame
// ---------------------------------------------------------------------------

void group_frame(const UiFrame& ui, const char* id, const std::function<void()>& body) {
    const float margin = ui.px(6);
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    const ImVec2 top_left = ImGui::GetCursorScreenPos();
    const float width = ImGui::GetContentRegionAvail().x;

    // Narrow the region on the right as Indent does on the left, so "the full
    // available width" inside the body ends at the frame's inner margin.
    const float saved_work_max = window->WorkRect.Max.x;
    const float saved_content_max = window->ContentRegionRect.Max.x;
    window->WorkRect.Max.x = top_left.x + width - margin;
    window->ContentRegionRect.Max.x = top_left.x + width - margin;

    ImGui::PushID(id);
    ImGui::SetCursorScreenPos(ImVec2(top_left.x + margin, top_left.y + margin));
    ImGui::BeginGroup();
    body();
    ImGui::EndGroup();
    ImGui::PopID();
    const float bottom = ImGui::GetItemRectMax().y + margin;

    window->WorkRect.Max.x = saved_work_max;
    window->ContentRegionRect.Max.x = saved_content_max;

    ImGui::GetWindowDrawList()->AddRect(top_left, ImVec2(top_left.x + width, bottom),
                                        ImGui::GetColorU32(ImGuiCol_Border), ImGui::GetStyle().FrameRounding);
    // The frame ends at its border: the space below it is the caller's, not
    // ImGui's item spacing on top of it.
    ImGui::SetCursorScreenPos(ImVec2(top_left.x, bottom));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(ImGui::GetStyle().ItemSpacing.x, 0.0f));
    ImGui::Dummy(ImVec2(width, 0.0f));
    ImGui::PopStyleVar();
}

}  // namespace velkor
