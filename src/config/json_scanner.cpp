/*
 * Implements JsonScanner as one forward pass: pos_ only moves ahead, and the public readers skip
 * white space before their token. object, array and skip_value raise depth_ through enter on the
 * way in and lower it on a clean close. Strings are decoded with escapes resolved and then checked
 * as strict UTF-8 as a whole. Integers are parsed exactly into a 64-bit magnitude, while skipped
 * numbers follow the full JSON number grammar.
 */
#include "config/json_scanner.h"

#include "config/json.h"
#include "config/utf16.h"

namespace velkor {

static bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Well-formed UTF-8 in the strict sense: shortest forms only, no surrogates,
// nothing above U+10FFFF.
static bool is_valid_utf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char b0 = static_cast<unsigned char>(s[i]);
        int extra;
        // lo and hi bound only the first continuation byte; the lead byte narrows them. Leads C0
        // and C1 could only spell U+0000..U+007F in two bytes, so two-byte leads start at C2.
        unsigned char lo = 0x80, hi = 0xBF;
        if (b0 < 0x80) {
            extra = 0;
        } else if (b0 >= 0xC2 && b0 <= 0xDF) {
            extra = 1;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            extra = 2;
            // After E0 the second byte must be at least A0, or the three bytes would spell a code
            // point below U+0800; after ED it must be at most 9F, which excludes the surrogates
            // U+D800..U+DFFF.
            if (b0 == 0xE0) lo = 0xA0;
            if (b0 == 0xED) hi = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            extra = 3;
            // After F0 the second byte must be at least 90, so there is no four-byte form below
            // U+10000; after F4 it must be at most 8F, capping at U+10FFFF.
            if (b0 == 0xF0) lo = 0x90;
            if (b0 == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        ++i;
        for (int k = 0; k < extra; ++k, ++i) {
            if (i >= s.size()) return false;
            const unsigned char b = static_cast<unsigned char>(s[i]);
            if (b < lo || b > hi) return false;
            lo = 0x80;
            hi = 0xBF;
        }
    }
    return true;
}

void JsonScanner::skip_white_space() {
    while (pos_ < in_.size()) {
        const char c = in_[pos_];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
        ++pos_;
    }
}

char JsonScanner::peek() {
    skip_white_space();
    return pos_ < in_.size() ? in_[pos_] : '\0';
}

bool JsonScanner::eat(char c) {
    if (pos_ >= in_.size() || peek() != c) return false;
    ++pos_;
    return true;
}

bool JsonScanner::at_end() {
    skip_white_space();
    return pos_ == in_.size();
}

// Counts the nesting level before testing it, so 128 nested containers pass and the 129th fails.
bool JsonScanner::enter() { return ++depth_ <= JSON_MAX_DEPTH; }

bool JsonScanner::literal(std::string_view word) {
    skip_white_space();
    // substr stops at the input's end, so a truncated "tru" fails; a word followed by more
    // letters, as in "truex", passes here and fails at the next punctuation check.
    if (in_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
}

bool JsonScanner::read_bool(bool& out) {
    if (literal("true")) {
        out = true;
        return true;
    }
    if (literal("false")) {
        out = false;
        return true;
    }
    return false;
}

bool JsonScanner::read_null() { return literal("null"); }

bool JsonScanner::hex4(uint32_t& out) {
    // Needs four bytes left; "00e9", for one, gives 0xE9. Bytes are consumed even when one is not
    // a hex digit.
    if (in_.size() - pos_ < 4) return false;
    out = 0;
    for (int k = 0; k < 4; ++k) {
        const char c = in_[pos_++];
        uint32_t v;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        else return false;
        out = out * 16 + v;
    }
    return true;
}

// Scans from just after the opening quotation mark to just after the closing
// one. With `out` the escapes are resolved and surrogates must pair; without
// it (a skipped value) only the escape syntax is checked.
bool JsonScanner::string_body(std::string* out) {
    while (pos_ < in_.size()) {
        const unsigned char c = static_cast<unsigned char>(in_[pos_++]);
        if (c == '"') return true;
        // Raw control characters are not allowed inside JSON strings; they must be escaped.
        if (c < 0x20) return false;
        if (c != '\\') {
            if (out) *out += static_cast<char>(c);
            continue;
        }
        if (pos_ >= in_.size()) return false;
        const char e = in_[pos_++];
        char plain = 0;
        switch (e) {
            case '"': plain = '"'; break;
            case '\\': plain = '\\'; break;
            case '/': plain = '/'; break;
            case 'b': plain = '\b'; break;
            case 'f': plain = '\f'; break;
            case 'n': plain = '\n'; break;
            case 'r': plain = '\r'; break;
            case 't': plain = '\t'; break;
            case 'u': break;
            default: return false;
        }
        if (e != 'u') {
            if (out) *out += plain;
            continue;
        }
        uint32_t unit;
        if (!hex4(unit)) return false;
        if (!out) continue;
        // A low surrogate without a high one before it fails.
        if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
        char32_t cp = unit;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            uint32_t low;
            if (in_.substr(pos_, 2) != "\\u") return false;
            pos_ += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        append_utf8(*out, cp);
    }
    return false;
}

bool JsonScanner::read_string(std::string& out) {
    out.clear();
    if (!eat('"')) return false;
    // string_body copies raw bytes unchecked, so the decoded result is tested as a whole here; bad
    // UTF-8 anywhere in it fails the read.
    return string_body(&out) && is_valid_utf8(out);
}

bool JsonScanner::read_integer(bool& negative, uint64_t& magnitude) {
    skip_white_space();
    negative = pos_ < in_.size() && in_[pos_] == '-';
    if (negative) ++pos_;
    if (pos_ >= in_.size() || !is_digit(in_[pos_])) return false;
    magnitude = 0;
    // A leading zero is a whole integer by itself: "0" passes, "-0" fails here, and "01" fails at
    // the trailing check below.
    if (in_[pos_] == '0') {
        ++pos_;
        if (negative) return false;  // minus zero
    } else {
        while (pos_ < in_.size() && is_digit(in_[pos_])) {
            const uint64_t d = static_cast<uint64_t>(in_[pos_++] - '0');
            // Rejects a digit that would go past UINT64_MAX: 18446744073709551615 is accepted, and
            // 18446744073709551616 fails on its last digit.
            if (magnitude > (UINT64_MAX - d) / 10) return false;
            magnitude = magnitude * 10 + d;
        }
    }
    // A fraction, an exponent or a digit after a leading zero.
    if (pos_ < in_.size()) {
        const char c = in_[pos_];
        // This also catches "1.5" and "2e3", so integer fields never accept a fraction or an
        // exponent.
        if (c == '.' || c == 'e' || c == 'E' || is_digit(c)) return false;
    }
    return true;
}

bool JsonScanner::skip_number() {
    if (pos_ < in_.size() && in_[pos_] == '-') ++pos_;
    if (pos_ >= in_.size() || !is_digit(in_[pos_])) return false;
    // After a leading 0 no more integer digits are taken; a following digit is left to fail at the
    // caller's next punctuation check.
    if (in_[pos_++] != '0') {
        while (pos_ < in_.size() && is_digit(in_[pos_])) ++pos_;
    }
    const auto digits = [&] {
        const size_t start = pos_;
        while (pos_ < in_.size() && is_digit(in_[pos_])) ++pos_;
        return pos_ > start;
    };
    if (pos_ < in_.size() && in_[pos_] == '.') {
        ++pos_;
        if (!digits()) return false;
    }
    if (pos_ < in_.size() && (in_[pos_] == 'e' || in_[pos_] == 'E')) {
        ++pos_;
        if (pos_ < in_.size() && (in_[pos_] == '+' || in_[pos_] == '-')) ++pos_;
        if (!digits()) return false;
    }
    return true;
}

bool JsonScanner::skip_value() {
    switch (peek()) {
        case '{': {
            if (!eat('{') || !enter()) return false;
            if (!eat('}')) {
                do {
                    // Keys of skipped objects are only syntax-checked, not decoded or tested for
                    // UTF-8.
                    if (!eat('"') || !string_body(nullptr) || !eat(':') || !skip_value()) return false;
                } while (eat(','));
                if (!eat('}')) return false;
            }
            --depth_;
            return true;
        }
        case '[': return array([this](size_t) { return skip_value(); });
        case '"': ++pos_; return string_body(nullptr);
        case 't': return literal("true");
        case 'f': return literal("false");
        case 'n': return literal("null");
        // Anything else must start a number; any other byte, including the '\0' that peek returns
        // at the end, fails there.
        default: return skip_number();
    }
}

}  // namespace velkor
