// Whole-image hashes of a few varied crosshairs. The bytes are what the
// overlay and the preview show on every machine, so the same hashes must come
// out of every build; one changed byte anywhere fails here.
#include "render/render.h"

#include "render_test_util.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

// Renders six varied crosshairs and checks the FNV-1a hash of each whole image against a stored
// value. The cases run from the default, through the largest plus and diagonal sizes, to a crossed
// diagonal with one arm off, a ring with a round dot and no arms, and a translucent square dot
// over a one-pixel plus. GoldenCase pairs a name, the crosshair and its expected hash. The loop
// renders each case in turn and compares, so one failing case does not hide the others.
struct GoldenCase {
    const char* name;
    Crosshair ch;
    uint64_t hash;
};

// Starts from the default crosshair and applies the edit, so each case lists only the fields it
// changes.
Crosshair make(void (*edit)(Crosshair&)) {
    Crosshair ch;
    edit(ch);
    return ch;
}

TEST(RenderGolden, WholeImageHashes) {
    const GoldenCase cases[] = {
        {"default", Crosshair{}, 0xf842bbbd44ff3f1aull},
        {"largest plus", make([](Crosshair& c) {
             c.gap = 100, c.length = 100, c.thickness = 20;
             c.circle = true, c.circle_radius = 150, c.circle_thickness = 20;
             c.dot = true, c.dot_size = 30, c.outline_thickness = 5;
             c.color = {250, 10, 90, 200}, c.circle_color = {20, 200, 255, 160};
             c.outline_color = {30, 0, 60, 180};
         }), 0x21b6e8041f8e48afull},
        {"largest diagonal", make([](Crosshair& c) {
             c.arms = ArmStyle::Diagonal, c.gap = 100, c.length = 100, c.thickness = 20;
             c.outline_thickness = 5;
         }), 0x6a4798116102f956ull},
        {"diagonal odd crossed", make([](Crosshair& c) {
             c.arms = ArmStyle::Diagonal, c.gap = -7, c.length = 13, c.thickness = 5;
             c.arm_enabled = {true, false, true, true};
             c.color = {255, 128, 0, 99}, c.outline_thickness = 2;
             c.outline_color = {0, 0, 255, 201};
             c.dot = true, c.dot_round = true, c.dot_size = 7, c.dot_color = {255, 255, 255, 230};
         }), 0x277ea1e93a68eb3full},
        {"thin ring and disc", make([](Crosshair& c) {
             c.arms = ArmStyle::Off, c.thickness = 3;
             c.circle = true, c.circle_radius = 37, c.circle_thickness = 1;
             c.circle_color = {0, 255, 255, 255};
             c.dot = true, c.dot_round = true, c.dot_size = 4;
             c.outline_thickness = 3;
         }), 0xbb650d8244bca314ull},
        {"square dot over plus", make([](Crosshair& c) {
             c.thickness = 1, c.gap = 0, c.length = 4;
             c.dot = true, c.dot_size = 5, c.dot_color = {255, 0, 0, 77};
             c.outline = false;
         }), 0x6a2391bd67dfb0faull},
    };
    for (const GoldenCase& c : cases) {
        const CrosshairImage img = render_crosshair(c.ch);
        // The failure message carries the case name and the hash actually produced, in hex, ready
        // to compare with the stored constant.
        EXPECT_EQ(image_hash(img), c.hash) << c.name << ": 0x" << std::hex << image_hash(img);
    }
}

}  // namespace
}  // namespace velkor
