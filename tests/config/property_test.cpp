// Thousands of random records (fixed seed, so every run and every build sees
// the same ones) must survive write -> read and encode -> decode unchanged.
#include <gtest/gtest.h>

#include <random>

#include "config/json.h"
#include "config/share_code.h"
#include "config/utf16.h"

namespace velkor {
namespace {

// Draws random Crosshair and AppConfig values from one seeded 64-bit Mersenne Twister. Every
// helper consumes draws in a fixed order, so a given seed always yields the same sequence of
// records.
class RandomRecords {
public:
    explicit RandomRecords(uint64_t seed) : rng_(seed) {}

    uint64_t bits() { return rng_(); }
    bool flag() { return bits() & 1; }

    // Uniform enough for a test, and the same in every standard library
    // (unlike std::uniform_int_distribution).
    int32_t in(int32_t lo, int32_t hi) {
        // Maps a raw draw into lo..hi by taking it modulo the span hi - lo + 1. For example,
        // in(-20, 100) takes bits() % 121 and adds -20.
        return static_cast<int32_t>(lo + static_cast<int64_t>(bits() % (static_cast<uint64_t>(hi - lo) + 1)));
    }

    Color color() {
        const uint64_t v = bits();
        // Splits the low 32 bits of one draw into the four channels, so any colour, zero alpha
        // included, can occur.
        return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    }

    Crosshair crosshair() {
        Crosshair c;
        // Arm styles come from the three values 0 to 2, and each numeric field is drawn
        // inclusively from its *_RANGE bounds.
        c.arms = static_cast<ArmStyle>(in(0, 2));
        for (bool& on : c.arm_enabled) on = flag();
        c.length = in(LENGTH_RANGE.min, LENGTH_RANGE.max);
        c.thickness = in(THICKNESS_RANGE.min, THICKNESS_RANGE.max);
        c.gap = in(GAP_RANGE.min, GAP_RANGE.max);
        c.color = color();
        c.dot = flag();
        c.dot_size = in(DOT_SIZE_RANGE.min, DOT_SIZE_RANGE.max);
        c.dot_round = flag();
        c.dot_color = color();
        c.circle = flag();
        c.circle_radius = in(CIRCLE_RADIUS_RANGE.min, CIRCLE_RADIUS_RANGE.max);
        c.circle_thickness = in(CIRCLE_THICKNESS_RANGE.min, CIRCLE_THICKNESS_RANGE.max);
        c.circle_color = color();
        c.outline = flag();
        c.outline_thickness = in(OUTLINE_THICKNESS_RANGE.min, OUTLINE_THICKNESS_RANGE.max);
        c.outline_color = color();
        c.offset_x = in(OFFSET_RANGE.min, OFFSET_RANGE.max);
        c.offset_y = in(OFFSET_RANGE.min, OFFSET_RANGE.max);
        return c;
    }

    // Any valid UTF-8, with a bias towards the bytes that need escaping.
    std::string name() {
        std::string out;
        const int length = in(0, 24);
        for (int i = 0; i < length; ++i) {
            // Picks one of five equally likely kinds of character. These are control bytes
            // including NUL, the three characters the escaper treats specially, printable ASCII
            // with DEL, and code points below or above the surrogate block, which is skipped so
            // the name stays valid UTF-8.
            switch (in(0, 4)) {
                case 0: out += static_cast<char>(in(0, 0x1F)); break;
                case 1: out += "\"\\/"[in(0, 2)]; break;
                case 2: out += static_cast<char>(in(0x20, 0x7F)); break;
                case 3: append_utf8(out, static_cast<char32_t>(in(0x80, 0xD7FF))); break;
                default: append_utf8(out, static_cast<char32_t>(in(0xE000, 0x10FFFF))); break;
            }
        }
        return out;
    }

    AppConfig config() {
        AppConfig config;
        const int profiles = in(0, 4);
        for (int i = 0; i < profiles; ++i) config.profiles.push_back(Profile{name(), crosshair()});
        // Half the time active and monitor take any 64-bit value, and otherwise 0 to 4, so both
        // indices near the profile count and huge ones occur. Writing and reading must keep them
        // unchanged.
        config.active = flag() ? bits() : bits() % 5;
        config.overlay_on = flag();
        config.hotkey_vk = static_cast<uint32_t>(bits());
        config.monitor = flag() ? bits() : bits() % 5;
        config.hide_from_capture = flag();
        config.center_on_window = flag();
        config.keep_running = flag();
        return config;
    }

private:
    std::mt19937_64 rng_;
};

TEST(RoundTripProperty, CrosshairsSurviveShareCodesAndJson) {
    RandomRecords random(0x5eed'c0de);
    for (int i = 0; i < 5000; ++i) {
        const Crosshair c = random.crosshair();
        // Each crosshair must survive encoding to a share code and back. Re-encoding the decoded
        // value must reproduce the same code text.
        const std::string code = encode_share_code(c);
        const auto decoded = decode_share_code(code);
        ASSERT_TRUE(decoded.has_value()) << code;
        ASSERT_EQ(*decoded, c) << code;
        ASSERT_EQ(encode_share_code(*decoded), code);
        ASSERT_EQ(read_crosshair_json(write_crosshair_json(c)), c);
    }
}

TEST(RoundTripProperty, ConfigsSurviveTheSettingsText) {
    RandomRecords random(0xa11'c0f1'6);
    for (int i = 0; i < 2000; ++i) {
        const AppConfig config = random.config();
        const std::string text = write_config_json(config);
        const auto back = read_config_json(text);
        ASSERT_TRUE(back.has_value()) << text;
        ASSERT_EQ(*back, config) << text;
        // Writing the read-back config again must give the same text byte for byte, not just an
        // equal value.
        ASSERT_EQ(write_config_json(*back), text);
    }
}

}  // namespace
}  // namespace velkor
