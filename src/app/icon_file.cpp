// PNG and .ico writing; see icon_file.h.
#include "app/icon_file.h"

#include <array>
#include <string_view>

#include "app/app_icon.h"

namespace velkor {
namespace {

using Bytes = std::vector<uint8_t>;

void put_u16le(Bytes& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put_u32le(Bytes& out, uint32_t v) {
    put_u16le(out, v & 0xFFFF);
    put_u16le(out, v >> 16);
}

void put_u32be(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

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

uint32_t adler32(const Bytes& data) {
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// A zlib stream of stored deflate blocks (at most 65535 bytes each).
Bytes zlib_stored(const Bytes& raw) {
    Bytes out = {0x78, 0x01};
    size_t pos = 0;
    do {
        const size_t n = std::min<size_t>(raw.size() - pos, 65535);
        const bool last = pos + n == raw.size();
        out.push_back(last ? 1 : 0);
        put_u16le(out, static_cast<uint32_t>(n));
        put_u16le(out, static_cast<uint32_t>(~n & 0xFFFF));
        out.insert(out.end(), raw.begin() + pos, raw.begin() + pos + n);
        pos += n;
    } while (pos < raw.size());
    put_u32be(out, adler32(raw));
    return out;
}

void put_chunk(Bytes& png, std::string_view type, const Bytes& data) {
    put_u32be(png, static_cast<uint32_t>(data.size()));
    const size_t type_at = png.size();
    png.insert(png.end(), type.begin(), type.end());
    png.insert(png.end(), data.begin(), data.end());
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

    const size_t stride = static_cast<size_t>(width) * 4;
    Bytes raw;
    raw.reserve((stride + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter: none
        raw.insert(raw.end(), rgba.begin() + y * stride, rgba.begin() + (y + 1) * stride);
    }
    put_chunk(png, "IDAT", zlib_stored(raw));
    put_chunk(png, "IEND", {});
    return png;
}

Bytes make_ico(const std::vector<IcoEntry>& entries) {
    Bytes ico;
    put_u16le(ico, 0);  // reserved
    put_u16le(ico, 1);  // type: icon
    put_u16le(ico, static_cast<uint32_t>(entries.size()));
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(entries.size());
    for (const IcoEntry& e : entries) {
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
    for (int side : ICON_SIZES) entries.push_back({side, encode_png(draw_app_icon(side), side, side)});
    return make_ico(entries);
}

}  // namespace velkor
