#include "config/share_code.h"

#include "config/base64url.h"
#include "config/json.h"

namespace velkor {

// The UTF-8 forms of every White_Space character. None of them is a part of a
// longer well-formed character, so matching bytes at either end is exact.
static constexpr std::string_view WHITE_SPACE[] = {
    "\t", "\n", "\v", "\f", "\r", " ",
    "\xC2\x85",      // U+0085
    "\xC2\xA0",      // U+00A0
    "\xE1\x9A\x80",  // U+1680
    "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85",
    "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A",  // U+2000..U+200A
    "\xE2\x80\xA8",  // U+2028
    "\xE2\x80\xA9",  // U+2029
    "\xE2\x80\xAF",  // U+202F
    "\xE2\x81\x9F",  // U+205F
    "\xE3\x80\x80",  // U+3000
};

// Length of the white space character at the start (or end) of `s`, or 0.
static size_t white_space_at(std::string_view s, bool at_start) {
    for (const std::string_view ws : WHITE_SPACE) {
        if (at_start ? s.starts_with(ws) : s.ends_with(ws)) return ws.size();
    }
    return 0;
}

std::string_view trim_white_space(std::string_view utf8) {
    while (const size_t n = white_space_at(utf8, true)) utf8.remove_prefix(n);
    while (const size_t n = white_space_at(utf8, false)) utf8.remove_suffix(n);
    return utf8;
}

std::string encode_share_code(const Crosshair& crosshair) {
    return std::string(SHARE_CODE_PREFIX) + base64url_encode(write_crosshair_json(crosshair));
}

std::optional<Crosshair> decode_share_code(std::string_view utf8) {
    const std::string_view code = trim_white_space(utf8);
    if (!code.starts_with(SHARE_CODE_PREFIX)) return std::nullopt;
    const std::optional<std::string> json = base64url_decode(code.substr(SHARE_CODE_PREFIX.size()));
    if (!json) return std::nullopt;
    std::optional<Crosshair> crosshair = read_crosshair_json(*json);
    if (crosshair) clamp_crosshair(*crosshair);
    return crosshair;
}

}  // namespace velkor
