/*
 * Converts text between UTF-8 and UTF-16 one scalar value at a time: next_scalar decodes UTF-8,
 * append_utf8 encodes it, and the two converters build or join surrogate pairs on the UTF-16 side.
 * Ill-formed input never stops a conversion; each bad piece becomes U+FFFD and reading goes on.
 */
#include "config/utf16.h"

namespace velkor {

static constexpr char32_t REPLACEMENT = 0xFFFD;

void append_utf8(std::string& out, char32_t cp) {
    // A single test catches both the surrogate range D800 to DFFF and anything above 10FFFF.
    if (cp >= 0xD800 && (cp <= 0xDFFF || cp > 0x10FFFF)) cp = REPLACEMENT;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // For example, U+00E9 becomes 0xC3 0xA9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // After the check at the top, cp >> 18 is at most 4, so this byte is at most 0xF4.
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one scalar value at `i` and advances past it. A byte that cannot
// start or continue a well-formed sequence yields U+FFFD and is skipped alone,
// following the "maximal subpart" practice of the Unicode standard.
static char32_t next_scalar(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t cp = 0;
    // `lo` and `hi` limit only the first continuation byte. E0 needs A0 or more and F0 needs 90 or
    // more, which rejects overlong forms; ED stops at 9F, which keeps out surrogates; F4 stops at
    // 8F, which keeps values at or below 10FFFF. C0, C1 and F5 to FF fall to the else branch.
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        ++i;
        return REPLACEMENT;
    }
    ++i;
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size()) return REPLACEMENT;
        const unsigned char b = byte(i);
        // `i` is left on the offending byte so that it is decoded again on its own. For example,
        // E2 82 41 gives U+FFFD and then 'A'.
        if (b < lo || b > hi) return REPLACEMENT;
        lo = 0x80;
        hi = 0xBF;
        cp = (cp << 6) | (b & 0x3F);
        ++i;
    }
    return cp;
}

std::u16string utf8_to_utf16(std::string_view utf8) {
    std::u16string out;
    // Every scalar uses at least as many bytes as the UTF-16 units it yields, so this reservation
    // is never too small.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = next_scalar(utf8, i);
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
        } else {
            // For example, U+1F600 gives 0xF600 after the subtraction, which becomes D83D and
            // DE00.
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string utf16_to_utf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t u = utf16[i];
        // A low surrogate followed by a high one is not a pair, so each becomes U+FFFD.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            append_utf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(utf16[i + 1]) - 0xDC00));
            ++i;
        } else {
            append_utf8(out, u);  // a lone surrogate becomes U+FFFD there
        }
    }
    return out;
}

}  // namespace velkor
