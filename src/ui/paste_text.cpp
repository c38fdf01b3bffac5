/*
 * Converts the clipboard's UTF-16 block to UTF-8 and trims pasted text before it fills the import
 * field.
 */
#include "ui/paste_text.h"

#include <algorithm>

#include "config/share_code.h"
#include "config/utf16.h"

namespace velkor {

std::string clipboard_units_to_utf8(const char16_t* units, size_t block_units) {
    if (!units) return {};
    // The scan stops at a NUL, at the block's end or at the cap, whichever comes first.
    const size_t limit = std::min(block_units, CLIPBOARD_TEXT_MAX_UNITS);
    size_t n = 0;
    while (n < limit && units[n] != u'\0') ++n;
    return utf16_to_utf8(std::u16string_view(units, n));
}

std::string pasted_import_text(std::string_view clipboard_utf8) {
    return std::string(trim_white_space(clipboard_utf8));
}

}  // namespace velkor
