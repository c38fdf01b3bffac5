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

// Pixels are stored row by row at four bytes each. For side 256, pixel (128, 60) starts at byte
// (60*256+128)*4 = 61952. The size_t cast keeps the multiplication in the wider type.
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
    // 256 * 256 pixels * 4 bytes = 262144.
    ASSERT_EQ(icon.size(), 262144u);
    struct Probe {
        int x, y;
        Rgba want;
    };
    // On row 60, the top arm's outline covers at least x 110..115, with background at 109 and fill
    // from 116. The probes pin edges like these to exact pixels.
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
    // Fifteen pixels right of the centre is on the dot's edge, so it must be a blend rather than
    // pure fill or pure background.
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

// ICO fields are little-endian. u32be below reads the big-endian PNG chunk fields.
uint32_t u16le(const Bytes& b, size_t at) { return b[at] | b[at + 1] << 8; }
uint32_t u32le(const Bytes& b, size_t at) { return u16le(b, at) | u16le(b, at + 2) << 16; }
uint32_t u32be(const Bytes& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// An independent inflater for what encode_png writes: deflate blocks that are
// stored or use the fixed Huffman codes (RFC 1951, 3.2.5 and 3.2.6).
class Inflater {
public:
    // Only a reference to the input is kept, so the input must outlive the inflater.
    explicit Inflater(const Bytes& in) : in_(in) {}

    // start is a byte offset; 2 skips the zlib header. Blocks are read until one has its final
    // flag set, and end_ becomes the first whole byte after that block.
    Bytes run(size_t start) {
        bit_ = start * 8;
        Bytes out;
        for (bool last = false; !last;) {
            last = bits(1);
            const uint32_t type = bits(2);
            if (type == 0) {
                // A stored block's length starts on a byte boundary, so bit_ is rounded up to a
                // multiple of 8 (19 becomes 24). The length XOR its stored complement must give
                // all ones.
                bit_ = (bit_ + 7) / 8 * 8;
                const uint32_t n = bits(16);
                EXPECT_EQ(n ^ bits(16), 0xFFFFu);
                for (uint32_t i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(bits(8)));
                continue;
            }
            EXPECT_EQ(type, 1u) << "fixed Huffman codes";
            // Any other block type is reported, and decoding stops with the output produced so
            // far.
            if (type != 1) return out;
            for (;;) {
                const uint32_t symbol = literal_or_length();
                if (symbol < 256) {
                    out.push_back(static_cast<uint8_t>(symbol));
                    continue;
                }
                if (symbol == 256) break;
                const size_t length = length_of(symbol);
                const size_t distance = distance_of(code(5));
                EXPECT_LE(distance, out.size());
                // A distance reaching before the start of the output is reported and ends
                // decoding, so out is never indexed below zero.
                if (distance > out.size()) return out;
                // Copying one byte at a time lets a distance shorter than the length repeat recent
                // output. For example, distance 1 with length 5 repeats the last byte five times.
                for (size_t i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
            }
        }
        end_ = (bit_ + 7) / 8;
        return out;
    }
    size_t end() const { return end_; }

private:
    // Deflate packs values least significant bit first. Bits past the end of the input read as
    // zero, so truncated input never indexes out of range.
    uint32_t bits(int count) {
        uint32_t v = 0;
        for (int i = 0; i < count; ++i, ++bit_)
            if (bit_ / 8 < in_.size()) v |= uint32_t((in_[bit_ / 8] >> (bit_ % 8)) & 1) << i;
        return v;
    }
    // Huffman codes are packed most significant bit first, so the value is built in the opposite
    // order from bits().
    uint32_t code(int count) {
        uint32_t v = 0;
        for (int i = 0; i < count; ++i) v = v << 1 | bits(1);
        return v;
    }
    // The code is lengthened one bit at a time. 7-bit codes 0..23 are symbols 256..279. 8-bit
    // codes 0x30..0xBF are literals 0..143, and 0xC0..0xC7 are symbols 280..287. Any other 9-bit
    // code minus 0x190 gives literals 144..255.
    uint32_t literal_or_length() {
        uint32_t c = code(7);
        if (c <= 23) return 256 + c;
        c = c << 1 | bits(1);
        if (c >= 0x30 && c <= 0xBF) return c - 0x30;
        if (c >= 0xC0 && c <= 0xC7) return 280 + c - 0xC0;
        c = c << 1 | bits(1);
        return 144 + c - 0x190;
    }
    size_t length_of(uint32_t symbol) {
        static const uint16_t base[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                        31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        const uint32_t i = symbol - 257;
        // Symbols 257..264 and 285 have no extra bits; the others have (i-4)/4. For example,
        // symbol 269 has i = 12, two extra bits and base 19, so it gives lengths 19..22.
        const int extra = (i < 8 || i == 28) ? 0 : int(i - 4) / 4;
        return base[i] + bits(extra);
    }
    size_t distance_of(uint32_t d) {
        if (d < 4) return d + 1;
        const int extra = int(d) / 2 - 1;
        // Distance codes are fixed 5-bit values, and codes 0..3 mean distances 1..4. Above that,
        // there are d/2-1 extra bits added to a base of ((2 + low bit) << extra) + 1. For example,
        // d = 6 has 2 extra bits and base 9, giving distances 9..12.
        return ((2 + (d & 1)) << extra) + 1 + bits(extra);
    }

    const Bytes& in_;
    size_t bit_ = 0, end_ = 0;
};

// Reads a PNG as encode_png writes it back into RGBA pixels, checking its
// structure on the way.
Bytes decode_png(const Bytes& png, int side) {
    const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
    Bytes zlib;
    size_t at = 8;
    std::string types;
    // Each chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, 12 bytes plus its
    // data; the CRC is not checked.
    while (at + 12 <= png.size()) {
        const uint32_t size = u32be(png, at);
        const std::string type(png.begin() + at + 4, png.begin() + at + 8);
        types += type + " ";
        if (type == "IHDR") {
            // IHDR data starts after the length and type fields: width at +8, height at +12.
            EXPECT_EQ(u32be(png, at + 8), uint32_t(side));
            EXPECT_EQ(u32be(png, at + 12), uint32_t(side));
            EXPECT_EQ(png[at + 16], 8);  // bit depth
            EXPECT_EQ(png[at + 17], 6);  // RGBA
        }
        // The data of every IDAT chunk is joined, because one zlib stream may span several chunks.
        if (type == "IDAT") zlib.insert(zlib.end(), png.begin() + at + 8, png.begin() + at + 8 + size);
        at += 12 + size;
    }
    // Fixes the exact chunk sequence, so a second IDAT or any extra chunk fails the test.
    EXPECT_EQ(types, "IHDR IDAT IEND ");
    EXPECT_EQ(at, png.size());

    // The first two zlib bytes, read as a big-endian number, must be a multiple of 31.
    EXPECT_EQ((zlib[0] << 8 | zlib[1]) % 31, 0) << "zlib header check";
    Inflater inflater(zlib);
    const Bytes raw = inflater.run(2);
    // The stream must end exactly 4 bytes after the last block; the Adler-32 value itself is not
    // verified.
    EXPECT_EQ(inflater.end() + 4, zlib.size()) << "Adler-32 follows the last block";

    Bytes rgba;
    // Each row is one filter byte followed by side*4 pixel bytes; side 16 gives 65 bytes per row.
    const size_t stride = size_t(side) * 4 + 1;
    EXPECT_EQ(raw.size(), stride * side);
    if (raw.size() != stride * side) return rgba;
    for (int y = 0; y < side; ++y) {
        // Filter 0 leaves the bytes unchanged, so dropping the filter byte yields the pixels.
        EXPECT_EQ(raw[y * stride], 0) << "filter";
        rgba.insert(rgba.end(), raw.begin() + y * stride + 1, raw.begin() + (y + 1) * stride);
    }
    return rgba;
}

TEST(IconFile, SixPngEntriesOfThePicture) {
    const Bytes ico = make_app_ico();
    // A 6-byte header plus six 16-byte directory entries.
    ASSERT_GE(ico.size(), 6u + 6 * 16);
    // The header fields are: reserved 0, type 1, and six images.
    EXPECT_EQ(u16le(ico, 0), 0u);
    EXPECT_EQ(u16le(ico, 2), 1u);
    ASSERT_EQ(u16le(ico, 4), 6u);
    size_t expected_offset = 6 + 6 * 16;
    for (int i = 0; i < 6; ++i) {
        const int side = ICON_SIZES[i];
        SCOPED_TRACE(side);
        const size_t dir = 6 + 16 * i;
        // One byte cannot hold 256, so that size is stored as 0.
        EXPECT_EQ(ico[dir], side == 256 ? 0 : side);
        EXPECT_EQ(ico[dir + 1], side == 256 ? 0 : side);
        // Each entry has one plane and 32 bits per pixel.
        EXPECT_EQ(u16le(ico, dir + 4), 1u);
        EXPECT_EQ(u16le(ico, dir + 6), 32u);
        const uint32_t size = u32le(ico, dir + 8), offset = u32le(ico, dir + 12);
        // Images follow the directory back to back in entry order, the first at 6 + 96 = 102.
        EXPECT_EQ(offset, expected_offset);
        ASSERT_LE(offset + size, ico.size());
        const Bytes png(ico.begin() + offset, ico.begin() + offset + size);
        // Each embedded PNG must decode to exactly the pixels draw_app_icon draws at that size.
        EXPECT_EQ(decode_png(png, side), draw_app_icon(side));
        expected_offset += size;
    }
    EXPECT_EQ(expected_offset, ico.size());
    EXPECT_LT(ico.size(), 40000u) << "flat shapes compress well";
}

}  // namespace
}  // namespace velkor
