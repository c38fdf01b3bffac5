// UTF-8 <-> UTF-16 conversion. Text is UTF-8 everywhere in the program and
// becomes UTF-16 only at Windows calls. Both directions are lossy by design:
// an ill-formed sequence or an unpaired surrogate becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace velkor {

std::u16string utf8_to_utf16(std::string_view utf8);
std::string utf16_to_utf8(std::u16string_view utf16);

// Appends the UTF-8 form of one scalar value (a surrogate gives U+FFFD).
void append_utf8(std::string& out, char32_t cp);

}  // namespace velkor
