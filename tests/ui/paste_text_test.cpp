// The clipboard block's text: bounded by NUL, block size and 32768 units,
// converted lossily, then trimmed for the import field.
#include <gtest/gtest.h>

#include <string>

#include "ui/paste_text.h"

namespace velkor {
namespace {

TEST(PasteText, StopsAtNulOrBlockEnd) {
    const std::u16string block = u"VX1-abc\0garbage";
    EXPECT_EQ(clipboard_units_to_utf8(block.data(), block.size()), "VX1-abc");
    // No NUL within the block: the scan ends at the block's end.
    const char16_t unterminated[] = {u'a', u'b', u'c'};
    EXPECT_EQ(clipboard_units_to_utf8(unterminated, 3), "abc");
    EXPECT_EQ(clipboard_units_to_utf8(unterminated, 2), "ab");
    EXPECT_EQ(clipboard_units_to_utf8(nullptr, 0), "");
}

TEST(PasteText, LongTextIsCutAtTheLimitAndAPairCutThereBecomesReplacement) {
    std::u16string block(CLIPBOARD_TEXT_MAX_UNITS - 1, u'x');
    block += u"\U0001F600";  // the pair straddles the limit
    block += u"tail";
    block.push_back(u'\0');
    const std::string text = clipboard_units_to_utf8(block.data(), block.size());
    EXPECT_EQ(text, std::string(CLIPBOARD_TEXT_MAX_UNITS - 1, 'x') + "\xEF\xBF\xBD");
}

TEST(PasteText, UnpairedSurrogatesBecomeReplacement) {
    const std::u16string block = {0xD800, u'a', 0xDC00, 0xD83D, 0xDE00, 0};
    EXPECT_EQ(clipboard_units_to_utf8(block.data(), block.size()), "\xEF\xBF\xBD" "a" "\xEF\xBF\xBD" "\xF0\x9F\x98\x80");
}

TEST(PasteText, ImportTextIsTrimmed) {
    EXPECT_EQ(pasted_import_text("  VX1-abc\r\n"), "VX1-abc");
    EXPECT_EQ(pasted_import_text(" \t\n\xE3\x80\x80"), "");
    EXPECT_EQ(pasted_import_text("a b"), "a b");
    EXPECT_EQ(pasted_import_text(""), "");
}

}  // namespace
}  // namespace velkor
