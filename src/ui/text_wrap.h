// Line breaking for the settings window's labels. ImGui's own wrapping may
// break after a full stop inside a word ("6." / ".."); here a line breaks only
// at a space, or inside a word that is wider than the whole line. Pure: the
// caller supplies the text measure, so it is tested without ImGui.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace velkor {

using TextMeasure = std::function<float(std::string_view)>;

// `text` with a line feed at every break, so that no line is wider than
// `width` unless it holds a single code point. The space at a break is
// replaced by the line feed; spaces that would start a continued line are
// dropped; line feeds in `text` are kept as breaks of their own.
std::string wrap_text(std::string_view text, float width, const TextMeasure& measure);

}  // namespace velkor
