// Reading the clipboard's Unicode text. The scan for the end never runs past
// the locked block, whether or not the text holds a NUL.
#include "app/win_parts.h"

#include <algorithm>

#include "config/win_text.h"

namespace velkor {

std::string read_clipboard_utf8() {
    if (!OpenClipboard(nullptr)) return {};
    std::string text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
            const size_t limit = std::min(GlobalSize(data) / sizeof(wchar_t), CLIPBOARD_MAX_UNITS);
            size_t n = 0;
            while (n < limit && units[n] != L'\0') ++n;
            text = from_wide(std::wstring_view(units, n));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

}  // namespace velkor
