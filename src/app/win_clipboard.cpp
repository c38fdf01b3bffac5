// Reading the clipboard's Unicode text. The scan for the end never runs past
// the locked block, whether or not the text holds a NUL.
#include "app/win_parts.h"

#include "ui/paste_text.h"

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

std::optional<std::string> read_clipboard_utf8() {
    const OpenedClipboard clipboard;
    if (!clipboard.ok) return std::nullopt;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (!data) return std::nullopt;
    const LockedBlock locked{data};
    if (!locked.data) return std::nullopt;
    return clipboard_units_to_utf8(static_cast<const char16_t*>(locked.data),
                                   GlobalSize(data) / sizeof(char16_t));
}

}  // namespace velkor
