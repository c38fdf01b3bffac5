// The text processing of "Paste": the bounded, lossy read of the clipboard's
// UTF-16 block (used by the application's Win32 clipboard read) and the trim
// applied before the text replaces the import field. Pure.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velkor {

inline constexpr size_t CLIPBOARD_TEXT_MAX_UNITS = 32768;

// The units up to the first NUL, never past `block_units` (the locked block's
// size in units, which need not hold a NUL) and at most
// CLIPBOARD_TEXT_MAX_UNITS, as UTF-8; unpaired surrogates become U+FFFD.
std::string clipboard_units_to_utf8(const char16_t* units, size_t block_units);

// The import field's new text for a clipboard text: trimmed of Unicode
// white space.
std::string pasted_import_text(std::string_view clipboard_utf8);

}  // namespace velkor
