// The overlay window: its class, its click-through window procedure and its
// creation as a hidden, layered, topmost tool window.
#include <windows.h>

#include <string>

#include "config/win_text.h"
#include "overlay/overlay_thread.h"

namespace velkor {

void WindowDestroyer::operator()(WindowHandle window) const { DestroyWindow(window); }

// Every mouse action goes to the window beneath.
static LRESULT CALLBACK overlay_wnd_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_NCHITTEST) return HTTRANSPARENT;
    return DefWindowProcW(hwnd, msg, wparam, lparam);
}

UniqueWindow create_overlay_window() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const std::wstring class_name = to_wide(OVERLAY_CLASS_NAME);
    const std::wstring title = to_wide(OVERLAY_TITLE);

    WNDCLASSW wc = {};
    wc.lpfnWndProc = overlay_wnd_proc;
    wc.hInstance = instance;
    wc.lpszClassName = class_name.c_str();
    RegisterClassW(&wc);  // fails harmlessly when already registered; creation decides

    return UniqueWindow(CreateWindowExW(OVERLAY_EX_STYLE, class_name.c_str(), title.c_str(), WS_POPUP, 0, 0, 1, 1,
                                        nullptr, nullptr, instance, nullptr));
}

}  // namespace velkor
