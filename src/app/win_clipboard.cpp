// Reading the clipboard's Unicode text. The scan for the end never runs past
// the locked block, whether or not the text holds a NUL.
#include "app/win_parts.h"

#include <algorithm>

#include "config/win_text.h"

namespace velkor {
namespace {

// The clipboard stays open, and the block locked, only as long as these live.
struct OpenedClipboard {
    const bool ok = OpenClipboard(nullptr) != 0;
    ~OpenedClipboard() {
        if (ok) CloseClipboard();
    }
};

struct LockedBlock {
    HANDLE block;
    const void* data = GlobalLock(block);
    ~LockedBlock() {
        if (data) GlobalUnlock(block);
    }
};

}  // namespace

std::string read_clipboard_utf8() {
    const OpenedClipboard clipboard;
    if (!clipboard.ok) return {};
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (!data) return {};
    const LockedBlock locked{data};
    if (!locked.data) return {};
    const auto* units = static_cast<const wchar_t*>(locked.data);
    const size_t limit = std::min(GlobalSize(data) / sizeof(wchar_t), CLIPBOARD_MAX_UNITS);
    size_t n = 0;
    while (n < limit && units[n] != L'\0') ++n;
    return from_wide(std::wstring_view(units, n));
}

}  // namespace velkor
