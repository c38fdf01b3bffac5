/*
 * Checks UTF-8 and UTF-16 conversion both ways. Well-formed text round-trips exactly, and each
 * ill-formed unit or byte run becomes U+FFFD instead of failing.
 */
#include "config/utf16.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

TEST(Utf16, RoundTripsWellFormedText) {
    const std::string samples[] = {"", "My crosshair", "Zielfernrohr \xC3\xBC", "\xE2\x82\xAC 5",
                                   "\xF0\x9F\x8E\xAF target"};
    for (const std::string& s : samples) EXPECT_EQ(utf16_to_utf8(utf8_to_utf16(s)), s);
    // A code point above U+FFFF becomes a surrogate pair.
    EXPECT_EQ(utf8_to_utf16("\xF0\x9F\x8E\xAF"), (std::u16string{0xD83C, 0xDFAF}));
}

// From UTF-16, each lone surrogate becomes one replacement. From UTF-8, an encoded surrogate gives
// one replacement per byte and an overlong form gives two. A truncated sequence at the end gives a
// single replacement.
TEST(Utf16, IllFormedInputBecomesReplacementCharacter) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct {
        std::u16string in;
        std::string out;
    } from16[] = {
        {{u'a', 0xD800}, "a" + fffd},                  // high surrogate at the end
        {{0xDC00, u'b'}, fffd + "b"},                  // lone low surrogate
        {{0xD800, 0xD800, 0xDC00}, fffd + "\xF0\x90\x80\x80"},
    };
    for (const auto& c : from16) EXPECT_EQ(utf16_to_utf8(c.in), c.out);

    struct {
        std::string in;
        std::u16string out;
    } from8[] = {
        {"\xFF", {0xFFFD}},
        {"\xC3", {0xFFFD}},                      // truncated
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // encoded surrogate
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},          // overlong
        {"a\xE2\x82", {u'a', 0xFFFD}},
    };
    for (const auto& c : from8) EXPECT_EQ(utf8_to_utf16(c.in), c.out);
}

}  // namespace
}  // namespace velkor
