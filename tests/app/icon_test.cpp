// The icon picture and the icon file that the resource compiler embeds.
#include "app/app_icon.h"
#include "app/icon_file.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace velkor {
namespace {

using Bytes = std::vector<uint8_t>;
using Rgba = std::array<uint8_t, 4>;

Rgba pixel(const Bytes& img, int side, int x, int y) {
    const uint8_t* p = &img[(static_cast<size_t>(y) * side + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

constexpr Rgba GREEN{0, 220, 90, 255};
constexpr Rgba BLACK{0, 0, 0, 255};
constexpr Rgba BACKGROUND{18, 20, 22, 255};
constexpr Rgba CLEAR{0, 0, 0, 0};

TEST(AppIcon, PictureAt256) {
    const Bytes icon = draw_app_icon(APP_ICON_SIDE);
    ASSERT_EQ(icon.size(), 262144u);
    struct Probe {
        int x, y;
        Rgba want;
    };
    const Probe probes[] = {
        {0, 0, CLEAR},          {255, 255, CLEAR},  // outside the rounded corners
        {128, 0, BACKGROUND},   {0, 128, BACKGROUND}, {30, 30, BACKGROUND},
        {128, 128, GREEN},      {128, 60, GREEN},   {200, 128, GREEN},  // dot, top and right arm fill
        {110, 60, BLACK},       {115, 60, BLACK},   {128, 14, BLACK},  {128, 103, BLACK},  // top outline
        {116, 60, GREEN},       {139, 20, GREEN},   {109, 60, BACKGROUND},
        {128, 108, BACKGROUND},  // the gap between dot and arm
        {14, 128, BLACK},       {241, 128, BLACK},  {128, 241, BLACK},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(pixel(icon, 256, p.x, p.y), p.want) << p.x << "," << p.y;

    // The rounded corners and the dot's rim are anti-aliased.
    int partly_covered = 0;
    for (int y = 0; y < 52; ++y)
        for (int x = 0; x < 52; ++x) partly_covered += pixel(icon, 256, x, y)[3] % 255 != 0;
    EXPECT_GT(partly_covered, 40);
    const Rgba rim = pixel(icon, 256, 128 + 15, 128);
    EXPECT_NE(rim, GREEN);
    EXPECT_NE(rim, BACKGROUND);
}

TEST(AppIcon, SymmetricAboutBothCentreLinesAndTheDiagonal) {
    for (int side : ICON_SIZES) {
        const Bytes icon = draw_app_icon(side);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const Rgba p = pixel(icon, side, x, y);
                ASSERT_EQ(p, pixel(icon, side, side - 1 - x, y)) << side << ": " << x << "," << y;
                ASSERT_EQ(p, pixel(icon, side, x, side - 1 - y)) << side << ": " << x << "," << y;
                ASSERT_EQ(p, pixel(icon, side, y, x)) << side << ": " << x << "," << y;
            }
    }
}

uint32_t u16le(const Bytes& b, size_t at) { return b[at] | b[at + 1] << 8; }
uint32_t u32le(const Bytes& b, size_t at) { return u16le(b, at) | u16le(b, at + 2) << 16; }
uint32_t u32be(const Bytes& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Reads a PNG as encode_png writes it (stored deflate blocks, no filters) back
// into RGBA pixels, checking its structure on the way.
Bytes decode_stored_png(const Bytes& png, int side) {
    const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
    Bytes zlib;
    size_t at = 8;
    std::string types;
    while (at + 12 <= png.size()) {
        const uint32_t size = u32be(png, at);
        const std::string type(png.begin() + at + 4, png.begin() + at + 8);
        types += type + " ";
        if (type == "IHDR") {
            EXPECT_EQ(u32be(png, at + 8), uint32_t(side));
            EXPECT_EQ(u32be(png, at + 12), uint32_t(side));
            EXPECT_EQ(png[at + 16], 8);  // bit depth
            EXPECT_EQ(png[at + 17], 6);  // RGBA
        }
        if (type == "IDAT") zlib.insert(zlib.end(), png.begin() + at + 8, png.begin() + at + 8 + size);
        at += 12 + size;
    }
    EXPECT_EQ(types, "IHDR IDAT IEND ");
    EXPECT_EQ(at, png.size());

    Bytes raw;
    size_t z = 2;
    for (bool last = false; !last;) {
        last = zlib[z] & 1;
        EXPECT_EQ(zlib[z] >> 1, 0) << "stored block";
        const uint32_t n = u16le(zlib, z + 1);
        EXPECT_EQ(n ^ u16le(zlib, z + 3), 0xFFFFu);
        raw.insert(raw.end(), zlib.begin() + z + 5, zlib.begin() + z + 5 + n);
        z += 5 + n;
    }
    EXPECT_EQ(z + 4, zlib.size());

    Bytes rgba;
    const size_t stride = size_t(side) * 4 + 1;
    EXPECT_EQ(raw.size(), stride * side);
    for (int y = 0; y < side; ++y) {
        EXPECT_EQ(raw[y * stride], 0) << "filter";
        rgba.insert(rgba.end(), raw.begin() + y * stride + 1, raw.begin() + (y + 1) * stride);
    }
    return rgba;
}

TEST(IconFile, SixPngEntriesOfThePicture) {
    const Bytes ico = make_app_ico();
    ASSERT_GE(ico.size(), 6u + 6 * 16);
    EXPECT_EQ(u16le(ico, 0), 0u);
    EXPECT_EQ(u16le(ico, 2), 1u);
    ASSERT_EQ(u16le(ico, 4), 6u);
    size_t expected_offset = 6 + 6 * 16;
    for (int i = 0; i < 6; ++i) {
        const int side = ICON_SIZES[i];
        SCOPED_TRACE(side);
        const size_t dir = 6 + 16 * i;
        EXPECT_EQ(ico[dir], side == 256 ? 0 : side);
        EXPECT_EQ(ico[dir + 1], side == 256 ? 0 : side);
        EXPECT_EQ(u16le(ico, dir + 4), 1u);
        EXPECT_EQ(u16le(ico, dir + 6), 32u);
        const uint32_t size = u32le(ico, dir + 8), offset = u32le(ico, dir + 12);
        EXPECT_EQ(offset, expected_offset);
        ASSERT_LE(offset + size, ico.size());
        const Bytes png(ico.begin() + offset, ico.begin() + offset + size);
        EXPECT_EQ(decode_stored_png(png, side), draw_app_icon(side));
        expected_offset += size;
    }
    EXPECT_EQ(expected_offset, ico.size());
}

}  // namespace
}  // namespace velkor
