// Windows-only: UTF-8 text to the NUL-terminated UTF-16 that Windows calls
// take, and back. wchar_t is 16 bits on Windows, so this only re-types the
// portable conversion.
#pragma once

#include <string>
#include <string_view>

#include "config/utf16.h"

namespace velkor {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows only");

inline std::wstring to_wide(std::string_view utf8) {
    const std::u16string u = utf8_to_utf16(utf8);
    return std::wstring(u.begin(), u.end());  // .c_str() is NUL-terminated
}

inline std::string from_wide(std::wstring_view wide) {
    return utf16_to_utf8(std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

}  // namespace velkor
