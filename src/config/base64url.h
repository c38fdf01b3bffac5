// Base64 with the URL- and filename-safe alphabet of RFC 4648 section 5,
// without padding. Decoding is strict: the alphabet only, no "=", no white
// space, no single-character last group, and the spare bits of the last
// character must be zero, so every text has at most one byte form and back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velkor {

std::string base64url_encode(std::string_view bytes);
std::optional<std::string> base64url_decode(std::string_view text);

}  // namespace velkor
