/*
 * Checks render_crosshair pixel by pixel on small cases: the default image, the image size rule
 * and images with nothing to draw. It also covers negative gaps, where square and round dots land,
 * partial coverage, how fills and outlines stack, offsets, unclamped input and the turn of
 * diagonal arms. Pixels are read through pixel, with row and column counted from the top-left. The
 * crosshair's centre point is therefore the top-left corner of the pixel at (half, half).
 */
#include "render/render.h"

#include "render_test_util.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace velkor {
namespace {

// Untouched pixels are all zero; the default crosshair's tests expect opaque green fills and
// opaque black outlines.
constexpr Px CLEAR{0, 0, 0, 0};
constexpr Px GREEN{0, 255, 0, 255};
constexpr Px BLACK{0, 0, 0, 255};

bool all_clear(const CrosshairImage& img) {
    for (uint8_t v : img.rgba)
        if (v != 0) return false;
    return true;
}

TEST(RenderCrosshair, DefaultCrosshairPixels) {
    const CrosshairImage img = render_crosshair(Crosshair{});
    ASSERT_EQ(img.half, 15);
    ASSERT_EQ(img.side, 31u);
    ASSERT_EQ(img.rgba.size(), 31u * 31u * 4u);

    // The top arm's fill is rows 5 to 10 and columns 14 and 15, that is y -10 to -4 and x -1 to 1
    // around centre 15. In this window, a one-pixel black frame surrounds it.
    for (int row = 4; row <= 11; ++row) {
        for (int col = 13; col <= 16; ++col) {
            const bool fill = row >= 5 && row <= 10 && (col == 14 || col == 15);
            EXPECT_EQ(pixel(img, row, col), fill ? GREEN : BLACK) << row << "," << col;
        }
    }
    for (int row = 14; row <= 15; ++row)
        for (int col = 19; col <= 24; ++col) EXPECT_EQ(pixel(img, row, col), GREEN) << row << "," << col;
    // Black just above and just past the right arm's fill, clear one pixel further out. The centre
    // pixel stays clear because the gap is positive, so no centre square is drawn.
    EXPECT_EQ(pixel(img, 13, 19), BLACK);
    EXPECT_EQ(pixel(img, 14, 25), BLACK);
    EXPECT_EQ(pixel(img, 14, 26), CLEAR);
    EXPECT_EQ(pixel(img, 15, 15), CLEAR);
    EXPECT_EQ(pixel(img, 0, 0), CLEAR);
}

struct SizeCase {
    const char* name;
    Crosshair ch;
    int32_t half;
};

Crosshair largest_plus() {
    Crosshair ch;
    ch.gap = 100;
    ch.length = 100;
    ch.thickness = 20;
    ch.circle = true;
    ch.circle_radius = 150;
    ch.circle_thickness = 20;
    ch.dot = true;
    ch.dot_size = 30;
    ch.outline_thickness = 5;
    return ch;
}

Crosshair largest_diagonal() {
    Crosshair ch;
    ch.arms = ArmStyle::Diagonal;
    ch.gap = 100;
    ch.length = 100;
    ch.thickness = 20;
    ch.outline_thickness = 5;
    return ch;
}

TEST(RenderCrosshair, ImageSizeRule) {
    Crosshair off;
    off.arms = ArmStyle::Off;
    off.outline = false;
    Crosshair off_outlined = off;
    off_outlined.outline = true;
    Crosshair no_length;
    no_length.length = 0;
    Crosshair no_flags;
    no_flags.arm_enabled = {false, false, false, false};
    Crosshair small_diagonal;
    small_diagonal.arms = ArmStyle::Diagonal;
    small_diagonal.length = 7;
    Crosshair crossed;
    crossed.gap = -20;
    crossed.length = 1;
    crossed.thickness = 1;
    crossed.outline = false;
    Crosshair offset = Crosshair{};
    offset.offset_x = -500;
    offset.offset_y = 500;

    // Worked as half = ceil(extent + outline + 3). Arms off with no outline give 2 + 3 = 5. The
    // largest diagonal gives 220 * 1.5 + 5 + 3 = 338. The largest plus gives max(220, 170, 30) + 5
    // + 3 = 228. Gap -20 counts as 0, so (0 + 1 + 1) + 3 = 5.
    const SizeCase cases[] = {
        {"arms off", off, 5},
        {"arms off, outline 1", off_outlined, 6},
        {"length 0", no_length, 9},
        {"no arm flags", no_flags, 15},
        {"largest diagonal", largest_diagonal(), 338},
        {"largest plus", largest_plus(), 228},
        {"diagonal length 7", small_diagonal, 22},
        {"gap -20 length 1", crossed, 5},
        {"offsets", offset, 15},
    };
    for (const SizeCase& c : cases) {
        const CrosshairImage img = render_crosshair(c.ch);
        EXPECT_EQ(img.half, c.half) << c.name;
        EXPECT_EQ(img.side, 2u * static_cast<size_t>(c.half) + 1u) << c.name;
        EXPECT_EQ(img.rgba.size(), img.side * img.side * 4u) << c.name;
    }
}

TEST(RenderCrosshair, NothingToDrawIsFullyClear) {
    Crosshair off;
    off.arms = ArmStyle::Off;
    Crosshair no_length;
    no_length.length = 0;
    Crosshair no_flags;
    no_flags.arm_enabled = {false, false, false, false};
    no_flags.gap = -5;  // no flags means no centre square either
    Crosshair invisible;
    invisible.color.a = 0;  // the outline of an invisible layer is invisible too
    invisible.outline_color = {255, 255, 255, 255};

    // Every byte must be zero, not only alpha.
    for (const Crosshair& ch : {off, no_length, no_flags, invisible})
        EXPECT_TRUE(all_clear(render_crosshair(ch)));
}

TEST(RenderCrosshair, NegativeGapPushesArmsAcrossAndOutOfTheImage) {
    Crosshair ch;
    ch.gap = -20;
    ch.length = 1;
    ch.thickness = 1;
    ch.outline = false;
    ch.color = {10, 20, 30, 255};
    // With thickness 1 the centre square is pixel (half, half). Each arm is pushed about 19 past
    // the centre, beyond half 5, so only that square shows.
    const CrosshairImage img = render_crosshair(ch);
    ASSERT_EQ(img.half, 5);
    for (int row = 0; row < 11; ++row)
        for (int col = 0; col < 11; ++col)
            EXPECT_EQ(pixel(img, row, col), (row == 5 && col == 5 ? Px{10, 20, 30, 255} : CLEAR))
                << row << "," << col;
}

TEST(RenderCrosshair, SquareDotSitsOnTheCentrePoint) {
    for (int32_t thickness : {2, 3}) {
        Crosshair ch;
        ch.arms = ArmStyle::Off;
        ch.outline = false;
        ch.thickness = thickness;
        ch.dot = true;
        ch.dot_size = 3;
        ch.dot_color = {200, 100, 50, 255};
        const CrosshairImage img = render_crosshair(ch);
        // A size-3 square starts at round(c - 1.5): -2 for even thickness (c 0) and -1 for odd (c
        // 0.5). It therefore covers three rows and columns from half - 2 or from half - 1.
        const int first = img.half - (thickness % 2 == 0 ? 2 : 1);
        for (int row = 0; row < static_cast<int>(img.side); ++row) {
            for (int col = 0; col < static_cast<int>(img.side); ++col) {
                const bool in = row >= first && row < first + 3 && col >= first && col < first + 3;
                EXPECT_EQ(pixel(img, row, col), (in ? Px{200, 100, 50, 255} : CLEAR))
                    << "thickness " << thickness << " at " << row << "," << col;
            }
        }
    }
}

TEST(RenderCrosshair, PartialCoverageOfRoundDot) {
    Crosshair ch;
    ch.arms = ArmStyle::Off;
    ch.outline = false;
    ch.dot = true;
    ch.dot_round = true;
    ch.dot_size = 2;
    ch.dot_color = {40, 80, 120, 255};

    // Even thickness: the disc of radius 1 around a pixel corner holds 13 of
    // the 16 sample points of each of the four pixels around it.
    CrosshairImage img = render_crosshair(ch);
    const int h = img.half;
    // The colour stays exact at partial coverage because compositing divides the premultiplied
    // colour back out.
    for (auto [row, col] : {std::pair{h - 1, h - 1}, {h - 1, h}, {h, h - 1}, {h, h}})
        EXPECT_EQ(pixel(img, row, col), (Px{40, 80, 120, 207}));
    EXPECT_EQ(pixel(img, h - 2, h), CLEAR);

    // Odd thickness: the pixel above the centre holds 8 of 16; 127.5 rounds up.
    ch.thickness = 1;
    img = render_crosshair(ch);
    EXPECT_EQ(pixel(img, img.half - 1, img.half), (Px{40, 80, 120, 128}));
}

TEST(RenderCrosshair, TranslucentLinesOverTheirOutline) {
    struct Case {
        uint8_t outline_alpha;
        Px arm;
        Px frame;
    };
    // Fill alpha 128 goes over an outline whose alpha becomes 128 * a / 255, which is 128 for a
    // 255 and 64 for a 128. Composited, these give (0, 170, 0, 192) and (0, 204, 0, 160).
    const Case cases[] = {
        {255, {0, 170, 0, 192}, {0, 0, 0, 128}},
        {128, {0, 204, 0, 160}, {0, 0, 0, 64}},
    };
    for (const Case& c : cases) {
        Crosshair ch;
        ch.color = {0, 255, 0, 128};
        ch.outline_color.a = c.outline_alpha;
        const CrosshairImage img = render_crosshair(ch);
        // (7, 14) is inside the top arm, while (4, 14) above its end and (7, 13) beside it are
        // outline only.
        EXPECT_EQ(pixel(img, 7, 14), c.arm) << int(c.outline_alpha);
        EXPECT_EQ(pixel(img, 4, 14), c.frame) << int(c.outline_alpha);
        EXPECT_EQ(pixel(img, 7, 13), c.frame) << int(c.outline_alpha);
    }
}

TEST(RenderCrosshair, InvisibleLayerHidesItsOutlineOnly) {
    Crosshair ch;
    ch.circle = true;
    // An alpha-0 circle also gets an alpha-0 outline, so its bytes must equal those of the same
    // crosshair with no circle.
    ch.circle_color.a = 0;
    ch.outline_color = {255, 255, 255, 255};
    Crosshair no_circle = ch;
    no_circle.circle = false;
    EXPECT_EQ(render_crosshair(ch).rgba, render_crosshair(no_circle).rgba);
}

TEST(RenderCrosshair, OffsetsDoNotChangeTheImage) {
    const Crosshair base = largest_plus();
    const CrosshairImage expected = render_crosshair(base);
    for (auto [x, y] : {std::pair{-500, 0}, {0, 500}, {123, -77}}) {
        // Offsets must leave every byte unchanged.
        Crosshair moved = base;
        moved.offset_x = x;
        moved.offset_y = y;
        EXPECT_EQ(render_crosshair(moved).rgba, expected.rgba);
    }
}

TEST(RenderCrosshair, OutlinesLieUnderEveryFill) {
    Crosshair ch;
    ch.circle = true;
    ch.circle_radius = 6;
    ch.circle_thickness = 2;
    ch.circle_color = {255, 0, 0, 255};
    const CrosshairImage img = render_crosshair(ch);
    // Row 9 (y -6) crosses the circle's line; column 13 is the top arm's
    // outline, column 14 its fill.
    EXPECT_EQ(pixel(img, 9, 13), (Px{255, 0, 0, 255}));
    EXPECT_EQ(pixel(img, 9, 14), GREEN);
}

// Every caller clamps first; a crosshair that skipped it is drawn as its
// clamped form rather than overflowing sizes or buffers.
TEST(RenderCrosshair, UnclampedCrosshairIsDrawnClamped) {
    Crosshair wild;
    wild.arms = ArmStyle::Diagonal;
    wild.length = INT32_MAX;
    wild.thickness = INT32_MIN;
    wild.gap = INT32_MIN;
    wild.dot = true;
    wild.dot_round = true;
    wild.dot_size = INT32_MAX;
    wild.circle = true;
    wild.circle_radius = INT32_MAX;
    wild.circle_thickness = -5;
    wild.outline_thickness = 99;
    Crosshair clamped = wild;
    clamp_crosshair(clamped);
    const CrosshairImage img = render_crosshair(wild);
    EXPECT_EQ(img.half, render_crosshair(clamped).half);
    EXPECT_EQ(img.rgba, render_crosshair(clamped).rgba);
}

TEST(RenderCrosshair, DiagonalArmsTurnClockwise) {
    Crosshair ch;
    ch.arms = ArmStyle::Diagonal;
    ch.arm_enabled = {true, false, false, false};
    ch.outline = false;
    // Only the top arm is on. Turned clockwise, it runs up and to the right, so the spots straight
    // up and on the other diagonals stay clear.
    const CrosshairImage img = render_crosshair(ch);
    const int h = img.half;
    EXPECT_EQ(pixel(img, h - 6, h + 5), GREEN);  // up and to the right
    EXPECT_EQ(pixel(img, h - 6, h - 6), CLEAR);
    EXPECT_EQ(pixel(img, h - 7, h), CLEAR);
    EXPECT_EQ(pixel(img, h + 5, h + 5), CLEAR);
}

}  // namespace
}  // namespace velkor
