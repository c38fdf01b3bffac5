/*
 * Converts bytes to and from unpadded URL-safe base64. Each three bytes become four characters,
 * and one or two leftover bytes become a two- or three-character tail. Decoding reverses this per
 * group of four and rejects foreign characters and impossible lengths.
 */
#include "config/base64url.h"

#include <algorithm>
#include <cstdint>

namespace velkor {

static constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

static int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

std::string base64url_encode(std::string_view bytes) {
    std::string out;
    // Four characters per started group of three bytes: 5 bytes reserve 8, one more than the 7
    // actually written.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t v = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 |
                           uint32_t(uint8_t(bytes[i + 2]));
        out += ALPHABET[v >> 18];
        out += ALPHABET[(v >> 12) & 63];
        out += ALPHABET[(v >> 6) & 63];
        out += ALPHABET[v & 63];
    }
    const size_t rest = bytes.size() - i;
    // One leftover byte needs 8 bits, so two characters (12 bits); two bytes need 16 bits, so
    // three characters (18 bits).
    if (rest == 1) {
        const uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
        out += ALPHABET[v >> 18];
        out += ALPHABET[(v >> 12) & 63];
    } else if (rest == 2) {
        const uint32_t v = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += ALPHABET[v >> 18];
        out += ALPHABET[(v >> 12) & 63];
        out += ALPHABET[(v >> 6) & 63];
    }
    return out;
}

std::optional<std::string> base64url_decode(std::string_view text) {
    // A lone character in the last group holds only 6 bits, less than one byte.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);
    for (size_t i = 0; i < text.size(); i += 4) {
        const size_t n = std::min<size_t>(4, text.size() - i);
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) {
            // Positions past the text count as zero, so v keeps a full group's 24-bit layout.
            const int s = k < n ? sextet(text[i + k]) : 0;
            if (s < 0) return std::nullopt;
            v = v << 6 | uint32_t(s);
        }
        // A short last group must not carry bits beyond its bytes.
        if ((n == 2 && (v & 0xFFFF) != 0) || (n == 3 && (v & 0xFF) != 0)) return std::nullopt;
        out += char(v >> 16);
        if (n >= 3) out += char((v >> 8) & 0xFF);
        if (n == 4) out += char(v & 0xFF);
    }
    return out;
}

}  // namespace velkor
