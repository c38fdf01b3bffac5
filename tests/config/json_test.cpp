/*
 * Tests the JSON reader and writer for crosshairs and settings. write_crosshair_json gives one
 * compact line, while write_config_json gives an indented multi-line file with LF endings and
 * names escaped byte by byte. read_crosshair_json and read_config_json are strict: each record may
 * be an object keyed by field names or an array in field order, omitted fields keep their
 * defaults, and unknown object members are parsed and skipped. Anything outside strict JSON or
 * outside a field's type and range gives an empty optional. Nesting is capped at JSON_MAX_DEPTH,
 * and written text must read back equal.
 */
#include "config/json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

namespace velkor {
namespace {

// The exact compact form of a default Crosshair: fields in declaration order, no spaces, arms as a
// bare string, colours as arrays of four numbers, and no newline at the end.
constexpr std::string_view DEFAULT_CROSSHAIR_JSON =
    R"({"arms":"Plus","arm_enabled":[true,true,true,true],"length":6,"thickness":2,"gap":3,)"
    R"("color":[0,255,0,255],"dot":false,"dot_size":2,"dot_round":false,"dot_color":[0,255,0,255],)"
    R"("circle":false,"circle_radius":10,"circle_thickness":1,"circle_color":[0,255,0,255],)"
    R"("outline":true,"outline_thickness":1,"outline_color":[0,0,0,255],"offset_x":0,"offset_y":0})";

// ---------------------------------------------------------------------------
// Writing

TEST(JsonWrite, DefaultCrosshairIsTheCompactLine) {
    // The length check pins the constant itself, so an accidental edit to it cannot quietly
    // redefine what the writer must produce.
    EXPECT_EQ(DEFAULT_CROSSHAIR_JSON.size(), 350u);
    EXPECT_EQ(write_crosshair_json(Crosshair{}), DEFAULT_CROSSHAIR_JSON);
}

TEST(JsonWrite, DefaultConfigHasTheSettingsFileLayout) {
    const std::string text = write_config_json(default_config());
    EXPECT_EQ(text.size(), 1053u);
    // The layout is pinned by total size, 59 newlines and no carriage return, so the 60 lines use
    // LF alone and the last has no newline after it.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 59);  // 60 lines, none after the last
    EXPECT_EQ(text.find('\r'), std::string::npos);
    // The file layout indents two spaces per level, puts each array element on its own line and
    // writes ": " after each key. The compact line does none of these.
    EXPECT_TRUE(text.starts_with(
        "{\n"
        "  \"profiles\": [\n"
        "    {\n"
        "      \"name\": \"My crosshair\",\n"
        "      \"crosshair\": {\n"
        "        \"arms\": \"Plus\",\n"
        "        \"arm_enabled\": [\n"
        "          true,\n"
        "          true,\n"
        "          true,\n"
        "          true\n"
        "        ],\n"
        "        \"length\": 6,\n"));
    EXPECT_TRUE(text.ends_with(
        "\n  ],\n"
        "  \"active\": 0,\n"
        "  \"overlay_on\": true,\n"
        "  \"hotkey_vk\": 119,\n"
        "  \"monitor\": 0,\n"
        "  \"hide_from_capture\": false,\n"
        "  \"center_on_window\": false,\n"
        "  \"keep_running\": true\n"
        "}"));
    // Colours stay arrays in the file layout, with one number per line indented one level deeper
    // than the key.
    EXPECT_NE(text.find("        \"color\": [\n          0,\n          255,\n          0,\n          255\n        ],\n"),
              std::string::npos);
}

TEST(JsonWrite, EmptyProfileListAndExtremeNumbers) {
    AppConfig config = default_config();
    config.profiles.clear();
    config.active = UINT64_MAX;
    config.hotkey_vk = UINT32_MAX;
    const std::string text = write_config_json(config);
    // An empty profile list is written inline as [] rather than spread over lines. Unsigned fields
    // print their full decimal range: UINT64_MAX as 18446744073709551615 and UINT32_MAX as
    // 4294967295.
    EXPECT_TRUE(text.starts_with("{\n  \"profiles\": [],\n  \"active\": 18446744073709551615,\n"));
    EXPECT_NE(text.find("\"hotkey_vk\": 4294967295,"), std::string::npos);

    Crosshair c;
    c.gap = INT32_MIN;
    c.offset_y = -7;
    const std::string line = write_crosshair_json(c);
    // INT32_MIN must print as -2147483648, the one int32_t value whose magnitude has no positive
    // counterpart.
    EXPECT_NE(line.find("\"gap\":-2147483648,"), std::string::npos);
    EXPECT_TRUE(line.ends_with("\"offset_y\":-7}"));
}

TEST(JsonWrite, NamesAreEscapedByteByByte) {
    AppConfig config = default_config();
    // The name mixes characters that take short escapes, another control byte, a two-byte UTF-8
    // sequence, '/', DEL and ESC. The literal is split after \x01 so that e is not read as another
    // hex digit.
    config.profiles[0].name = "a\"b\\c\td\x01" "e\xC3\xA9/\x7F\x1B\b\f\n\r";
    // The NUL is appended separately because a string built from a literal would stop at it.
    config.profiles[0].name += '\0';
    const std::string text = write_config_json(config);
    EXPECT_NE(text.find(R"("name": "a\"b\\c\td\u0001e)" "\xC3\xA9" "/\x7F" R"(\u001b\b\f\n\r\u0000",)"),
              std::string::npos)
        << text.substr(0, 80);
}

// ---------------------------------------------------------------------------
// Reading a crosshair

struct CrosshairCase {
    const char* json;
    std::function<void(Crosshair&)> expect;  // applied to the default crosshair
};

TEST(JsonReadCrosshair, AcceptsBothFormsAndFillsDefaults) {
    const auto none = [](Crosshair&) {};
    // Each case pairs an input with the edit that turns a default crosshair into the expected
    // result; none means the input changes nothing.
    const CrosshairCase cases[] = {
        {"{}", none},
        {"[]", none},
        {" \n\t\r{ } \n ", none},
        {R"(["Diagonal"])", [](Crosshair& c) { c.arms = ArmStyle::Diagonal; }},
        {R"(["Off",[false,true,false,true],7])",
         [](Crosshair& c) {
             // The array form fills fields by position in declaration order, so the third element
             // sets length and later fields keep their defaults.
             c.arms = ArmStyle::Off;
             c.arm_enabled = {false, true, false, true};
             c.length = 7;
         }},
        {R"({"length": 1000})", [](Crosshair& c) { c.length = 1000; }},
        {R"({"gap": -20})", [](Crosshair& c) { c.gap = -20; }},
        {R"({"gap": -2147483648, "offset_x": 2147483647})",
         [](Crosshair& c) {
             // Reading keeps values outside the clamp ranges, such as length 1000 above, and
             // accepts the full int32_t range; clamping is not part of reading.
             c.gap = INT32_MIN;
             c.offset_x = INT32_MAX;
         }},
        {R"({"arm_enabled": [true, false, true, false]})",
         [](Crosshair& c) { c.arm_enabled = {true, false, true, false}; }},
        {R"({"arms": {"Plus": null}, "length": 9})", [](Crosshair& c) { c.length = 9; }},
        {R"({"arms": { "Off" : null }})", [](Crosshair& c) { c.arms = ArmStyle::Off; }},
        {R"({"arms": "Off"})", [](Crosshair& c) { c.arms = ArmStyle::Off; }},
        {R"({"arms": "Dia\u0067onal"})", [](Crosshair& c) { c.arms = ArmStyle::Diagonal; }},
        {R"({"color": [1, 2, 3, 0], "outline_color": [255,255,255,255]})",
         [](Crosshair& c) {
             c.color = {1, 2, 3, 0};
             c.outline_color = {255, 255, 255, 255};
         }},
        // Unknown members of any kind are skipped, also repeated; case matters.
        {R"({"Length": 50, "length ": 50, "x": {"a": [1.5e-3, null, "\ud800"]}, "x": -0})", none},
        {R"({"\u006cength": 12})", [](Crosshair& c) { c.length = 12; }},
        // Members in any order.
        {R"({"offset_y": 4, "dot": true, "arms": "Off"})",
         [](Crosshair& c) {
             c.offset_y = 4;
             c.dot = true;
             c.arms = ArmStyle::Off;
         }},
    };
    for (const auto& tc : cases) {
        Crosshair expected;
        tc.expect(expected);
        // A fresh default is built for each case, so one case's edits cannot leak into the next.
        const auto got = read_crosshair_json(tc.json);
        ASSERT_TRUE(got.has_value()) << tc.json;
        EXPECT_EQ(*got, expected) << tc.json;
    }
}

TEST(JsonReadCrosshair, RefusesEveryBrokenRule) {
    // Refused here: syntax beyond strict JSON (BOM, comments, trailing commas, single quotes, bare
    // keys, trailing text), and integers not in plain decimal form or outside int32_t. Also
    // refused are colours with the wrong count or channels outside 0..255, inexact arm names,
    // duplicate known keys, surplus array elements, bad escapes, unpaired surrogates, raw control
    // bytes, malformed or overlong UTF-8, and malformed values even inside skipped members.
    const char* cases[] = {
        "", "  \n", "null", "1", "\"Plus\"", "{} {}", "{}x", "\xEF\xBB\xBF{}", "{} // c", "/* c */ {}",
        "{", "{\"length\": 1,}", "[1,]", "{,}", "{'length': 1}", "{length: 1}", "{\"length\" 1}", "TRUE",
        // Integers.
        R"({"length": 6.0})", R"({"length": 1e1})", R"({"length": 06})", R"({"length": -0})",
        R"({"length": +6})", R"({"length": -})", R"({"length": "6"})", R"({"length": true})",
        R"({"gap": 2147483648})", R"({"gap": -2147483649})", R"({"length": 99999999999999999999999})",
        R"({"length": null})", R"({"length": 0x10})",
        // Colours and flags.
        R"({"color": [0, 0, 0]})", R"({"color": [0, 0, 0, 0, 0]})", R"({"color": [256, 0, 0, 0]})",
        R"({"color": [-1, 0, 0, 0]})", R"({"color": {"r": 0}})", R"({"color": null})",
        R"({"arm_enabled": [1, 1, 1, 1]})", R"({"arm_enabled": [true, true, true]})",
        R"({"arm_enabled": true})",
        // Arm style.
        R"({"arms": "plus"})", R"({"arms": "Plus "})", R"({"arms": 1})", R"({"arms": null})",
        R"({"arms": {"Plus": 0}})", R"({"arms": {}})", R"({"arms": {"Plus": null, "Off": null}})",
        R"({"arms": {"Cross": null}})", R"({"arms": ["Plus"]})",
        // Duplicate known keys, even equal; one key too many in array form.
        R"({"length": 6, "length": 6})", R"({"length": 6, "\u006cength": 6})",
        R"([null])",
        R"(["Plus",[true,true,true,true],6,2,3,[0,255,0,255],false,2,false,[0,255,0,255],false,10,1,)"
        R"([0,255,0,255],true,1,[0,0,0,255],0,0,0])",
        // Strings: escapes, surrogates, control bytes, UTF-8.
        R"({"x": "\a"})", R"({"x": "\u12"})", R"({"x": "\u12G4"})", "{\"x\": \"a\tb\"}",
        "{\"x\": \"a\nb\"}", R"({"\ud83d": 1})", R"({"\ude00": 1})", R"({"\ud83d\u0041": 1})",
        "{\"\xC3\": 1}", "{\"\xED\xA0\x80\": 1}", "{\"\xC0\xAF\": 1}", R"({"arms": "Plus)",
        // Skipped values still follow the syntax.
        R"({"x": 01})", R"({"x": 1.})", R"({"x": .5})", R"({"x": 1e})", R"({"x": [1 2]})", R"({"x": tru})",
        R"({"x": {"a" 1}})", R"({"x": {1: 2}})", R"({"x": Null})", R"({"x": "a)",
    };
    for (const char* json : cases) {
        // The rules for fields are stricter than general JSON numbers: -0 is refused for length,
        // yet accepted as a skipped member in the previous test. [null] fails because null is no
        // arm style, and the 20-element array fails because a crosshair has 19 fields.
        EXPECT_FALSE(read_crosshair_json(json).has_value()) << json;
    }
}

TEST(JsonReadCrosshair, NullByteAndEscapedSolidusInUnknownValues) {
    // Inside a skipped string every JSON escape is accepted, including a surrogate pair written as
    // two escapes.
    EXPECT_TRUE(read_crosshair_json(R"({"x": "\/\b\f\n\r\t\"\\\u00e9\uD83D\uDE00"})").has_value());
    // Explicit lengths keep the NUL inside the view. A raw NUL within a string is refused like any
    // control byte, and one after the closing brace counts as trailing text.
    EXPECT_FALSE(read_crosshair_json(std::string_view("{\"x\": \"\0\"}", 10)).has_value());
    EXPECT_FALSE(read_crosshair_json(std::string_view("{}\0", 3)).has_value());
}

// ---------------------------------------------------------------------------
// Reading the settings

TEST(JsonReadConfig, AcceptsBothFormsAndFillsDefaults) {
    // An empty object or empty array yields exactly default_config(), including its single default
    // profile.
    EXPECT_EQ(read_config_json("{}"), default_config());
    EXPECT_EQ(read_config_json("[]"), default_config());

    // Profiles may mix both forms, and each needs both name and crosshair. A surrogate pair escape
    // becomes one four-byte UTF-8 character, and unknown top-level members such as extra are
    // skipped.
    const auto profiles = read_config_json(
        R"({"profiles": [{"name": "A", "crosshair": {}}, ["B\ud83d\ude00", {"length": 1}],)"
        R"( {"crosshair": [], "name": ""}], "active": 5, "hotkey_vk": 4294967295,)"
        R"( "monitor": 18446744073709551615, "keep_running": false, "extra": [[]]})");
    ASSERT_TRUE(profiles.has_value());
    ASSERT_EQ(profiles->profiles.size(), 3u);
    EXPECT_EQ(profiles->profiles[0], (Profile{"A", Crosshair{}}));
    EXPECT_EQ(profiles->profiles[1].name, "B\xF0\x9F\x98\x80");
    EXPECT_EQ(profiles->profiles[1].crosshair.length, 1);
    EXPECT_EQ(profiles->profiles[2], (Profile{"", Crosshair{}}));
    EXPECT_EQ(profiles->active, 5u);  // lowering it is the loader's job
    EXPECT_EQ(profiles->hotkey_vk, UINT32_MAX);
    EXPECT_EQ(profiles->monitor, UINT64_MAX);
    EXPECT_FALSE(profiles->keep_running);
    EXPECT_TRUE(profiles->overlay_on);

    const auto empty = read_config_json(R"({"profiles": [], "hotkey_vk": 0})");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->profiles.empty());
    EXPECT_EQ(empty->hotkey_vk, 0u);

    // The array form of the whole config follows field order: profiles, active, overlay_on,
    // hotkey_vk, monitor, hide_from_capture, center_on_window, keep_running. Each profile is
    // [name, crosshair].
    const auto array_form = read_config_json(R"([[["N", []]], 1, false, 65, 2, true, true, false])");
    ASSERT_TRUE(array_form.has_value());
    AppConfig expected;
    expected.profiles = {Profile{"N", Crosshair{}}};
    expected.active = 1;
    expected.overlay_on = false;
    expected.hotkey_vk = 65;
    expected.monitor = 2;
    expected.hide_from_capture = true;
    expected.center_on_window = true;
    expected.keep_running = false;
    EXPECT_EQ(*array_form, expected);
}

TEST(JsonReadConfig, RefusesEveryBrokenRule) {
    // Refused: profiles missing name or crosshair or carrying a third array element, wrong or null
    // types, duplicate keys, and unsigned values that are negative or one past their maximum. A
    // non-integer deep inside a profile's crosshair, a ninth top-level array element, a byte-order
    // mark and trailing text are refused too.
    const char* cases[] = {
        R"({"profiles": [{"name": "A"}]})",
        R"({"profiles": [{"crosshair": {}}]})",
        R"({"profiles": [{}]})",
        R"({"profiles": [["A"]]})",
        R"({"profiles": [["A", {}, 1]]})",
        R"({"profiles": [{"name": null, "crosshair": {}}]})",
        R"({"profiles": [{"name": 1, "crosshair": {}}]})",
        R"({"profiles": [{"name": "A", "name": "B", "crosshair": {}}]})",
        R"({"profiles": null})",
        R"({"profiles": {}})",
        R"({"profiles": [{"name": "A", "crosshair": {"thickness": 2.5}}]})",
        R"({"hotkey_vk": -1})",
        R"({"hotkey_vk": 4294967296})",
        R"({"active": 18446744073709551616})",
        R"({"active": -1})",
        R"({"overlay_on": 1})",
        R"({"overlay_on": null})",
        R"({"keep_running": "true"})",
        R"({"active": 0, "active": 0})",
        R"([[], 0, true, 119, 0, false, false, true, 1])",
        "\xEF\xBB\xBF{}",
        "{} {}",
    };
    for (const char* json : cases) {
        EXPECT_FALSE(read_config_json(json).has_value()) << json;
    }
}

// ---------------------------------------------------------------------------
// Nesting bound

std::string nested(int levels) {
    // The root object is one level; the rest are arrays inside an unknown member.
    return "{\"x\":" + std::string(levels - 1, '[') + std::string(levels - 1, ']') + "}";
}

TEST(JsonReadDepth, DeepNestingFailsInsteadOfOverflowing) {
    // nested(JSON_MAX_DEPTH) reaches exactly the limit and must parse, while one level more must
    // fail.
    EXPECT_TRUE(read_crosshair_json(nested(JSON_MAX_DEPTH)).has_value());
    EXPECT_FALSE(read_crosshair_json(nested(JSON_MAX_DEPTH + 1)).has_value());
    // A million array openers and 200000 object openers must both be refused through the depth
    // bound, covering the array and the object path alike.
    EXPECT_FALSE(read_config_json(std::string(1'000'000, '[')).has_value());
    std::string objects;
    for (int i = 0; i < 200'000; ++i) objects += "{\"a\":";
    EXPECT_FALSE(read_config_json(objects).has_value());
}

// ---------------------------------------------------------------------------
// Round trip

TEST(JsonRoundTrip, WrittenTextReadsBackEqual) {
    AppConfig config = default_config();
    Crosshair odd;
    odd.arms = ArmStyle::Diagonal;
    odd.arm_enabled = {false, true, true, false};
    odd.gap = -20;
    odd.offset_x = INT32_MIN;
    odd.dot_color = {1, 2, 3, 4};
    config.profiles.push_back(Profile{"tab\there \"q\" \\ \x01 \xE2\x82\xAC", odd});
    config.active = 1;
    config.monitor = 9;
    config.hotkey_vk = 0;
    // The extra profile's name needs escaping, and the odd crosshair holds a non-default arm
    // style, a negative gap, INT32_MIN and an odd colour; active 1 points at that profile.
    EXPECT_EQ(read_config_json(write_config_json(config)), config);
    EXPECT_EQ(read_crosshair_json(write_crosshair_json(odd)), odd);
}

}  // namespace
}  // namespace velkor
