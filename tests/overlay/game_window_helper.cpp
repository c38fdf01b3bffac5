// A stand-in game for the overlay tests: a second process that opens a window
// with the client size given on its command line ("width height"), takes the
// foreground and runs until its window is closed.
#include <windows.h>

#include <cwchar>

static LRESULT CALLBACK helper_wnd_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wparam, lparam);
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR args, int) {
    int width = 800, height = 600;
    swscanf(args, L"%d %d", &width, &height);

    WNDCLASSW wc = {};
    wc.lpfnWndProc = helper_wnd_proc;
    wc.hInstance = instance;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = L"VelkorTestGame";
    RegisterClassW(&wc);

    RECT frame = {0, 0, width, height};
    const DWORD style = WS_POPUP | WS_BORDER;  // no minimum width imposed by a caption
    AdjustWindowRect(&frame, style, FALSE);
    HWND window = CreateWindowExW(0, wc.lpszClassName, L"Test game", style, 60, 40, frame.right - frame.left,
                                  frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
