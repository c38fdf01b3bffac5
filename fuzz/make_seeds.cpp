// Writes the fuzzers' seed corpora with the program's own writer:
//   make_seeds <settings-folder> <share-code-folder>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "config/json.h"
#include "config/share_code.h"

using namespace velkor;

// Bytes are written unchanged, since binary mode does no newline translation. A path that cannot
// be opened is skipped silently, so both folders must already exist.
static void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

int main(int argc, char** argv) {
    // Anything other than exactly two folder arguments prints the usage and returns status 2.
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_seeds <settings-folder> <share-code-folder>\n");
        return 2;
    }
    // Many fields differ from the default here: two arms are off, the gap is negative, the colour
    // is unusual and the offsets point both ways. This lets seeds reach rarer branches of the
    // writer and reader.
    Crosshair odd;
    odd.arms = ArmStyle::Diagonal;
    odd.arm_enabled = {true, false, true, false};
    odd.gap = -20;
    odd.dot = true;
    odd.dot_round = true;
    odd.circle = true;
    odd.circle_radius = 150;
    odd.outline = false;
    odd.color = {1, 2, 3, 4};
    odd.offset_x = -500;
    odd.offset_y = 500;
    Crosshair off;
    off.arms = ArmStyle::Off;

    AppConfig two = default_config();
    // The name holds a quote, a backslash, a tab, a control byte and multi-byte UTF-8, so the
    // writer's string escaping lands in a seed.
    two.profiles.push_back(Profile{"Quote\" \\ \t \x01 \xC3\xA9 \xF0\x9F\x8E\xAF", odd});
    two.active = 1;
    two.hotkey_vk = 0;
    two.monitor = 9;
    two.keep_running = false;
    AppConfig none = default_config();
    // A configuration with no profiles at all is kept as an edge case for the reader.
    none.profiles.clear();

    // The last two seeds are written by hand: one is array-shaped, and one has unknown keys, an
    // exponent, a null and an escaped surrogate pair.
    const std::vector<std::string> settings = {
        write_config_json(default_config()), write_config_json(two), write_config_json(none),
        R"([[["N", {"arms": {"Plus": null}}]], 1, false, 65, 2, true, true, false])",
        R"({"x": [1.5e-3, null, "\ud83d\ude00"], "profiles": [["a", ["Off"]]]})",
    };
    // The last two seeds wrap the same text in ASCII whitespace and in multi-byte Unicode spaces.
    const std::vector<std::string> codes = {
        encode_share_code(Crosshair{}), encode_share_code(odd), encode_share_code(off),
        "  VX1-e30\r\n", "\xC2\xA0VX1-e30\xE3\x80\x80",
    };
    for (size_t i = 0; i < settings.size(); ++i) write_file(std::string(argv[1]) + "/seed-" + std::to_string(i), settings[i]);
    for (size_t i = 0; i < codes.size(); ++i) write_file(std::string(argv[2]) + "/seed-" + std::to_string(i), codes[i]);
    return 0;
}
