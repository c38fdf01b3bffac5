// Line breaking of labels, measured here in code points (one unit each).
#include "ui/text_wrap.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

float code_points(std::string_view text) {
    float n = 0;
    for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

TEST(TextWrap, BreaksOnlyAtSpacesUnlessAWordIsWiderThanTheLine) {
    struct Case {
        std::string_view text;
        float width;
        std::string_view wrapped;
    } cases[] = {
        {"", 5, ""},
        {"short text", 10, "short text"},
        // A full stop is no place to break: "6..." stays whole.
        {"Use 2, 4, 6... for a", 12, "Use 2, 4,\n6... for a"},
        {"Use 2, 4, 6...", 13, "Use 2, 4,\n6..."},
        {"ab   cd", 3, "ab\ncd"},          // the spaces at a break go
        {"  ab cd", 5, "  ab\ncd"},         // leading spaces of the text stay
        {"ab\ncd ef", 5, "ab\ncd ef"},      // a line feed is a break of its own
        {"ab\n\ncd", 5, "ab\n\ncd"},
        {"a.b.c.d e", 3, "a.b\n.c.\nd e"},  // too wide a word breaks where it must
        {"\xC3\xA9\xC3\xA9\xC3\xA9 x", 2, "\xC3\xA9\xC3\xA9\n\xC3\xA9\nx"},  // never inside a code point
        {"ab c", 0, "a\nb\nc"},            // at least one code point a line
    };
    for (const Case& c : cases) EXPECT_EQ(wrap_text(c.text, c.width, code_points), c.wrapped) << c.text;
}

TEST(TextWrap, NoLineIsWiderThanTheWidth) {
    const std::string_view note =
        "Odd thickness: 0.5 px right/down of the true center (no app can split a pixel). "
        "Use 2, 4, 6... for a mathematically exact center.";
    for (float width = 14; width <= 130; width += 1) {
        const std::string wrapped = wrap_text(note, width, code_points);
        size_t start = 0;
        for (size_t end; start <= wrapped.size(); start = end + 1) {
            end = std::min(wrapped.find('\n', start), wrapped.size());
            const std::string_view line = std::string_view(wrapped).substr(start, end - start);
            EXPECT_LE(code_points(line), width) << line;
            EXPECT_EQ(line.find("6."), line.find("6...")) << "width " << width;
        }
    }
}

}  // namespace
}  // namespace velkor
