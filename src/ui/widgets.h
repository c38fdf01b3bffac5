// Small building blocks shared by the panels: labels in the window's text
// looks, spacing in points, the integer slider with its number box and the
// group frame around a section. Each works on the current ImGui window.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "config/crosshair.h"
#include "ui/fonts.h"
#include "ui/ui_frame.h"

namespace velkor {

// A label in the theme's default (brightest) text colour, wrapped at the
// available width.
void label(std::string_view text, TextSize size = TextSize::Body);
// The same on one line, cut off by the region's edge.
void single_line_label(std::string_view text);
// A label in the theme's dimmed text colour.
void weak_label(std::string_view text, TextSize size = TextSize::Body);
void colored_label(std::string_view text, Color color, TextSize size = TextSize::Body);
void heading(std::string_view text);

// Extra space before the next item, on top of the usual item spacing.
void add_space(const UiFrame& ui, float points);
// Next item on the same row, `points` beyond the usual spacing.
void same_line_space(const UiFrame& ui, float points);

// Continues the row when an item `width` wide still fits beside the last one,
// and starts a new line when it does not (a row that wraps). True when the
// row goes on.
bool same_line_or_wrap(float width);

// Slider `width` wide with a number box beside it and the text after both;
// whole steps in [min, max]. Where the row cannot hold all three, the box and
// the text go below the slider. Writes `value` in the frame of the drag or
// entry and reports it.
bool int_slider(const UiFrame& ui, std::string_view text, int32_t& value, int32_t min, int32_t max, float width);
// The narrowest row an int_slider with that text fits in.
float int_slider_min_width(const UiFrame& ui, std::string_view text);
// One width for sliders that start at the region's left edge, so their number
// boxes line up: what the row leaves beside the widest of their texts, within
// the slider's bounds.
float slider_width(const UiFrame& ui, std::initializer_list<std::string_view> texts);

// A checkbox whose text wraps at the available width (ImGui's own does not
// wrap); a click on the box or on the text flips `value`.
bool wrapped_checkbox(const char* text, bool& value);

// ImGui's selectable row (`size` as in ImGui::Selectable); a selected one
// keeps the selection fill while hovered or pressed. True when clicked.
bool selectable(const char* text, bool selected, ImVec2 size = ImVec2(0.0f, 0.0f));
// A selectable label as wide as its text. When it `follows` another item it
// stays on that row while it fits and flows onto the next line when not.
bool choice(const char* text, bool selected, bool follows);

// A single-line text field on a UTF-8 string, with an optional hint shown
// while it is empty. True in a frame in which the text changed.
bool input_text(const char* id, std::string& text, const char* hint = nullptr);

// A box outlined like ImGui's borders, 6 points of inner margin, spanning the
// full available width; `body` draws its content. No item spacing follows it.
void group_frame(const UiFrame& ui, const char* id, const std::function<void()>& body);

}  // namespace velkor
