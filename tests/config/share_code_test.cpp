/*
 * Checks the share code as a pipeline: Crosshair to crosshair JSON, then unpadded base64url, then
 * the "VX1-" prefix, and the same in reverse. Decoding is strict at every stage: the alphabet, the
 * group length, any spare bits, the prefix and the JSON must all be exact, and only Unicode white
 * space around the whole code is trimmed. Values read from a code are clamped to the same limits a
 * loaded configuration gets. Encoding is deterministic, so a decoded crosshair re-encodes to the
 * identical code.
 */
#include "config/share_code.h"

#include <gtest/gtest.h>

#include "config/base64url.h"
#include "config/json.h"

namespace velkor {
namespace {

TEST(Base64Url, Rfc4648VectorsBothWays) {
    // Output carries no padding. Two zero bytes are 16 bits, which take three characters of 6
    // bits; the 2 spare bits must be zero, giving "AAA". The three-byte case exercises both
    // URL-safe characters "-" and "_".
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},         {"f", "Zg"},          {"fo", "Zm8"},          {"foo", "Zm9v"},
        {"foob", "Zm9vYg"}, {"fooba", "Zm9vYmE"}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF\xBF", "-_-_"},
        {std::string_view("\0\0", 2), "AAA"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(base64url_encode(bytes), text);
        EXPECT_EQ(base64url_decode(text), std::string(bytes)) << text;
    }
}

TEST(Base64Url, DecodeIsStrict) {
    // The decoder refuses "=" padding and lengths one more than a multiple of four, such as "Z" or
    // "Zm9vY". It also refuses any nonzero spare bits: "Zh" differs from "Zg" only in the 4 unused
    // low bits, and "Zm9" from "Zm8" only in the 2 unused low bits. The standard "+" and "/" are
    // refused, as are white space and non-ASCII bytes.
    for (const char* text : {"Zg==", "Zm8=", "Z", "Zm9vY", "Zh", "Zm9", "+_-_", "-/-_", "Zm 9v", "Zm9v\n", "Zm9\xC3\xA9"}) {
        EXPECT_FALSE(base64url_decode(text).has_value()) << text;
    }
}

TEST(ShareCode, DefaultCrosshairCode) {
    const std::string code = encode_share_code(Crosshair{});
    // This is 4 prefix characters plus 467 payload characters for the default crosshair's JSON.
    EXPECT_EQ(code.size(), 471u);
    EXPECT_TRUE(code.starts_with("VX1-"));
    EXPECT_EQ(code.find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_", SHARE_CODE_PREFIX.size()),
              std::string::npos);
    // The payload decodes to exactly write_crosshair_json's output, so the code is the JSON
    // itself, encoded.
    EXPECT_EQ(*base64url_decode(code.substr(4)), write_crosshair_json(Crosshair{}));
    EXPECT_EQ(decode_share_code(code), Crosshair{});
}

TEST(ShareCode, RoundTripsAClampedCrosshair) {
    // Several fields sit at the limits that decoding clamps to, such as gap -20 and offsets of
    // -500 and 500. That way the round trip must return them unchanged.
    Crosshair c;
    c.arms = ArmStyle::Diagonal;
    c.arm_enabled = {true, false, false, true};
    c.gap = -20;
    c.length = 100;
    c.color = {12, 34, 56, 0};
    c.dot = true;
    c.dot_round = true;
    c.circle_radius = 150;
    c.offset_x = -500;
    c.offset_y = 500;
    const std::string code = encode_share_code(c);
    const auto back = decode_share_code(code);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, c);
    EXPECT_EQ(encode_share_code(*back), code);
}

TEST(ShareCode, EmptyObjectCodeAndItsNeighbours) {
    // "{}" is the smallest payload; every field it lacks takes its default value.
    ASSERT_EQ(base64url_encode("{}"), "e30");
    EXPECT_EQ(decode_share_code("VX1-e30"), Crosshair{});
    EXPECT_FALSE(decode_share_code("VX1-e31").has_value());  // spare bits set
    EXPECT_FALSE(decode_share_code("VX1-e30=").has_value());
    EXPECT_FALSE(decode_share_code("VX1-e30A").has_value());  // single-character last group
}

TEST(ShareCode, TrimsUnicodeWhiteSpaceOnlyAround) {
    const std::string code = "VX1-e30";
    // The list holds ASCII controls, no-break spaces, ideographic and Ogham spaces, the
    // general-punctuation spaces, and line and paragraph separators, singly and mixed. Each is
    // trimmed from either end but refused inside the code.
    const std::string around[] = {
        " ", "\t", "\r\n", "\n\n", "\v\f", "\xC2\xA0", "\xE3\x80\x80", "\xC2\x85", "\xE1\x9A\x80",
        "\xE2\x80\x80", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
        " \xC2\xA0\t\xE3\x80\x80 ",
    };
    for (const std::string& ws : around) {
        EXPECT_EQ(decode_share_code(ws + code + ws), Crosshair{}) << ws;
        EXPECT_EQ(decode_share_code(ws + code), Crosshair{}) << ws;
        EXPECT_FALSE(decode_share_code("VX1-e" + ws + "30").has_value()) << ws;
        EXPECT_FALSE(decode_share_code("VX1-" + ws + "e30").has_value()) << ws;
    }
    // Zero width space and the byte-order mark are no white space.
    for (const std::string other : {"\xE2\x80\x8B", "\xEF\xBB\xBF", "\xE2\x80\x8C"}) {
        EXPECT_FALSE(decode_share_code(other + code).has_value()) << other;
        EXPECT_FALSE(decode_share_code(code + other).has_value()) << other;
    }
}

TEST(ShareCode, TrimWhiteSpaceLeavesIllFormedBytes) {
    // Only complete white-space sequences are trimmed. A truncated or stray byte stops the trim
    // and stays, as does white space between other characters.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {" \t ", ""},
        {"\xE3\x80\x80", ""},
        {"\xE3\x80", "\xE3\x80"},                          // cut short: not white space
        {" \x80 ", "\x80"},
        {"\xE2\xE2\x80\x80", "\xE2"},                      // the stray lead byte stays
        {"a \xC2\xA0 b", "a \xC2\xA0 b"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(trim_white_space(in), out) << in;
}

TEST(ShareCode, RefusesBadCodes) {
    Crosshair c;
    c.offset_x = -1;
    std::string standard = encode_share_code(c);
    // This rewrites a real code into the standard base64 alphabet, which the strict decoder must
    // then refuse.
    for (char& ch : standard) {
        if (ch == '-') ch = '+';
        if (ch == '_') ch = '/';
    }
    const std::string cases[] = {
        "", "VX1", "VX1-", "vx1-e30", "Vx1-e30", "VX2-e30", "VX1e30", "VX1-@30", "VX1-e30\xC3\xA9",
        "VX1-" + base64url_encode("{} {}"),
        "VX1-" + base64url_encode("{}x"),
        "VX1-" + base64url_encode("   "),
        "VX1-" + base64url_encode("{\"length\": 6.5}"),
        "VX1-" + base64url_encode("[]]"),
        "\xEF\xBB\xBFVX1-e30",
    };
    for (const std::string& code : cases) EXPECT_FALSE(decode_share_code(code).has_value()) << code;
    // offset_x -1 is used so the code contains "-" or "_"; without that, the rewritten code would
    // equal the original and prove nothing.
    ASSERT_NE(standard, encode_share_code(c));  // the code used "-" or "_"
    EXPECT_FALSE(decode_share_code(standard).has_value());
}

TEST(ShareCode, ClampsWhatItReads) {
    // White space around the JSON inside the payload is allowed. Thickness 99 clamps to 20, and
    // INT32_MIN for gap clamps to -20 without overflowing. The absent length takes its default of
    // 6.
    const auto c = decode_share_code("VX1-" + base64url_encode(" {\"thickness\": 99, \"gap\": -2147483648}\r\n"));
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->thickness, 20);
    EXPECT_EQ(c->gap, -20);
    EXPECT_EQ(c->length, 6);
}

}  // namespace
}  // namespace velkor
