// PNG and .ico writing; see icon_file.h.
#include "app/icon_file.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/app_icon.h"

namespace velkor {
namespace {

using Bytes = std::vector<uint8_t>;

// The low byte is written first; bits above 16 are dropped.
void put_u16le(Bytes& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put_u32le(Bytes& out, uint32_t v) {
    put_u16le(out, v & 0xFFFF);
    put_u16le(out, v >> 16);
}

// The most significant byte comes first, as PNG lengths, sizes and checksums need.
void put_u32be(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// This is the table-driven CRC-32 that PNG chunks use. The table is built once, on the first call.
uint32_t crc32(const uint8_t* data, size_t size) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// This is the Adler-32 for the zlib trailer. Reducing modulo 65521 after every byte keeps both
// sums under 65521, so they cannot overflow.
uint32_t adler32(const Bytes& data) {
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// ---------------------------------------------------------------------------
// Deflate with the fixed Huffman codes and greedy LZ77 matching: the icon's
// long runs of equal pixels shrink to a few bytes per run, with no code tables
// to write.

class BitWriter {
public:
    // The writer keeps a reference, so `out` must outlive it.
    explicit BitWriter(Bytes& out) : out_(out) {}
    // `count` bits of `value`, least significant first.
    void put(uint32_t value, int count) {
        // A new zero byte is appended whenever the last one is full, so each byte fills from bit 0
        // upward, as deflate packs its bits.
        for (int i = 0; i < count; ++i) {
            if (used_ == 0) out_.push_back(0);
            out_.back() |= static_cast<uint8_t>(((value >> i) & 1) << used_);
            used_ = (used_ + 1) % 8;
        }
    }
    // A Huffman code: most significant bit first.
    void put_code(uint32_t code, int count) {
        // This is the reverse of put's bit order: code 0b110 with a count of 3 writes 1, 1, 0.
        for (int i = count - 1; i >= 0; --i) put((code >> i) & 1, 1);
    }

private:
    Bytes& out_;
    int used_ = 0;  // bits used in the last byte
};

// Index l belongs to length symbol 257+l: its base length and its count of extra bits.
constexpr uint16_t LENGTH_BASE[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t LENGTH_EXTRA[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t DISTANCE_BASE[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                        193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t DISTANCE_EXTRA[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr size_t MAX_MATCH = 258, MIN_MATCH = 3, WINDOW = 32768;

// The fixed code lengths are 8 bits for literals 0–143, 9 bits for 144–255, 7 bits for 256–279 and
// 8 bits for 280–287. For example, literal 65 is sent as 0x30+65 = 0x71 in 8 bits.
void put_symbol(BitWriter& bits, uint32_t symbol) {
    if (symbol < 144) bits.put_code(0x30 + symbol, 8);
    else if (symbol < 256) bits.put_code(0x190 + symbol - 144, 9);
    else if (symbol < 280) bits.put_code(symbol - 256, 7);
    else bits.put_code(0xC0 + symbol - 280, 8);
}

void put_match(BitWriter& bits, size_t length, size_t distance) {
    // The search goes down to the largest base not above the length. Length 10 gives l=7, symbol
    // 264, with no extra bits; length 12 gives base 11, l=8, symbol 265, with one extra bit of
    // value 1.
    int l = 28;
    while (LENGTH_BASE[l] > length) --l;
    put_symbol(bits, 257 + l);
    bits.put(static_cast<uint32_t>(length - LENGTH_BASE[l]), LENGTH_EXTRA[l]);
    int d = 29;
    while (DISTANCE_BASE[d] > distance) --d;
    // In fixed mode, distance codes are plain 5-bit codes. Distance 6 gives base 5, d=4, with one
    // extra bit of value 1.
    bits.put_code(d, 5);
    bits.put(static_cast<uint32_t>(distance - DISTANCE_BASE[d]), DISTANCE_EXTRA[d]);
}

Bytes deflate_fixed(const Bytes& raw) {
    Bytes out;
    BitWriter bits(out);
    // BFINAL comes first, then BTYPE 01, which is written as the value 1 in two bits, least
    // significant bit first.
    bits.put(1, 1);  // the last block
    bits.put(1, 2);  // fixed Huffman codes
    // Each hash bucket keeps only its latest position, so a collision simply compares unequal
    // bytes, finds length 0 and falls back to a literal.
    std::vector<int64_t> last_at(1 << 16, -1);  // position of the last 3 bytes with this hash
    auto hash = [&](size_t i) { return (raw[i] * 506832829u ^ raw[i + 1] * 2654435761u ^ raw[i + 2]) >> 16 & 0xFFFF; };
    for (size_t pos = 0; pos < raw.size();) {
        size_t length = 0, distance = 0;
        // A hash needs three bytes, so the last one or two bytes are always sent as literals.
        if (pos + MIN_MATCH <= raw.size()) {
            const uint32_t h = hash(pos);
            const int64_t candidate = last_at[h];
            // Positions skipped inside a match are never hashed, so later matches can only start
            // at positions that were emitted.
            last_at[h] = static_cast<int64_t>(pos);
            if (candidate >= 0 && pos - candidate <= WINDOW) {
                const size_t limit = std::min(MAX_MATCH, raw.size() - pos);
                while (length < limit && raw[candidate + length] == raw[pos + length]) ++length;
                distance = pos - candidate;
            }
        }
        if (length >= MIN_MATCH) {
            put_match(bits, length, distance);
            pos += length;
        } else {
            put_symbol(bits, raw[pos]);
            ++pos;
        }
    }
    put_symbol(bits, 256);  // end of block
    return out;
}

Bytes zlib_compress(const Bytes& raw) {
    // 0x78 0x01 is a zlib header for deflate with a 32 KiB window; 0x7801 = 30721 = 31 × 991,
    // which passes the header's divisible-by-31 check.
    Bytes out = {0x78, 0x01};
    const Bytes deflated = deflate_fixed(raw);
    out.insert(out.end(), deflated.begin(), deflated.end());
    put_u32be(out, adler32(raw));
    return out;
}

void put_chunk(Bytes& png, std::string_view type, const Bytes& data) {
    put_u32be(png, static_cast<uint32_t>(data.size()));
    const size_t type_at = png.size();
    png.insert(png.end(), type.begin(), type.end());
    png.insert(png.end(), data.begin(), data.end());
    // The CRC covers the type and the data but not the length.
    put_u32be(png, crc32(&png[type_at], png.size() - type_at));
}

}  // namespace

Bytes encode_png(const Bytes& rgba, int width, int height) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

    Bytes header;
    put_u32be(header, static_cast<uint32_t>(width));
    put_u32be(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, no filter, not interlaced
    put_chunk(png, "IHDR", header);

    // Each row is a filter byte of 0 followed by its pixels, so a 16 x 16 image gives (64+1) × 16
    // = 1040 raw bytes.
    const size_t stride = static_cast<size_t>(width) * 4;
    Bytes raw;
    raw.reserve((stride + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter: none
        raw.insert(raw.end(), rgba.begin() + y * stride, rgba.begin() + (y + 1) * stride);
    }
    put_chunk(png, "IDAT", zlib_compress(raw));
    put_chunk(png, "IEND", {});
    return png;
}

Bytes make_ico(const std::vector<IcoEntry>& entries) {
    Bytes ico;
    put_u16le(ico, 0);  // reserved
    put_u16le(ico, 1);  // type: icon
    put_u16le(ico, static_cast<uint32_t>(entries.size()));
    // After the 6-byte header comes one 16-byte directory entry per image, then the PNGs in the
    // same order. With 6 sizes, the first image starts at 6+96 = 102.
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(entries.size());
    for (const IcoEntry& e : entries) {
        // The byte holds only 0–255, so a side of 256 is written as 0.
        const uint8_t side_byte = e.side >= 256 ? 0 : static_cast<uint8_t>(e.side);  // 0 means 256
        ico.insert(ico.end(), {side_byte, side_byte, 0, 0});  // width, height, no palette, reserved
        put_u16le(ico, 1);   // colour planes
        put_u16le(ico, 32);  // bits per pixel
        put_u32le(ico, static_cast<uint32_t>(e.png.size()));
        put_u32le(ico, offset);
        offset += static_cast<uint32_t>(e.png.size());
    }
    for (const IcoEntry& e : entries) ico.insert(ico.end(), e.png.begin(), e.png.end());
    return ico;
}

Bytes make_app_ico() {
    std::vector<IcoEntry> entries;
    // One PNG is made for each entry of ICON_SIZES, in that order, smallest first.
    for (int side : ICON_SIZES) entries.push_back({side, encode_png(draw_app_icon(side), side, side)});
    return make_ico(entries);
}

}  // namespace velkor
