// Share codes: "VX1-" and the URL-safe Base64 (no padding) of one crosshair's
// compact JSON. Decoding takes pasted text as it comes, trims Unicode white
// space around it, and clamps what it reads; any fault is one plain refusal.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "config/crosshair.h"

namespace velkor {

inline constexpr std::string_view SHARE_CODE_PREFIX = "VX1-";

std::string encode_share_code(const Crosshair& crosshair);
std::optional<Crosshair> decode_share_code(std::string_view utf8);

// `utf8` without the characters of the Unicode White_Space property at its
// start and end (U+200B and U+FEFF are not among them). Ill-formed bytes are
// never trimmed. Linear in the length of the trimmed white space.
std::string_view trim_white_space(std::string_view utf8);

}  // namespace velkor
