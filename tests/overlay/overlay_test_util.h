// Helpers of the overlay's Windows tests: polling with a deadline, windows and
// a second process to play the game, screen capture, and an overlay thread
// started with a hand-filled SharedState.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../common/screen_capture.h"
#include "overlay/gdi_owners.h"
#include "overlay/overlay.h"
#include "overlay/overlay_thread.h"
#include "overlay/rect.h"

namespace velkor::test {

using namespace std::chrono_literals;

inline void pump_messages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Polls `done` until it holds or `timeout` passes, handling this thread's
// messages meanwhile.
inline bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds timeout = 5s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        pump_messages();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

// Puts `window` in front, asking again while something else (a window the
// system activates as another closes, say) takes the foreground back.
inline bool bring_to_front(HWND window) {
    return wait_until([&] {
        if (GetForegroundWindow() == window) return true;
        SetForegroundWindow(window);
        return false;
    });
}

inline Rect window_rect(HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    return {r.left, r.top, r.right, r.bottom};
}

// True when `other` lies above `window` in the z-order.
inline bool is_above(HWND other, HWND window) {
    for (HWND w = GetWindow(window, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV)) {
        if (w == other) return true;
    }
    return false;
}

// A plain window of this thread, filled with one colour.
class TestWindow {
public:
    TestWindow(Rect r, bool topmost, COLORREF colour = RGB(40, 90, 160)) : brush_(CreateSolidBrush(colour)) {
        static const wchar_t* CLASS = L"VelkorTestWindow";
        WNDCLASSW wc = {};
        wc.lpfnWndProc = paint_proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = CLASS;
        RegisterClassW(&wc);
        hwnd_ = CreateWindowExW(topmost ? WS_EX_TOPMOST : 0, CLASS, L"test window", WS_POPUP, r.left, r.top,
                                r.right - r.left, r.bottom - r.top, nullptr, nullptr, GetModuleHandleW(nullptr),
                                nullptr);
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(brush_.get()));
        ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
        UpdateWindow(hwnd_);
    }
    ~TestWindow() { DestroyWindow(hwnd_); }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    HWND get() const { return hwnd_; }
    // Brings the window to the top of its band without activating it.
    void raise() const { SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }

private:
    static LRESULT CALLBACK paint_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
        if (msg == WM_ERASEBKGND) {
            RECT client;
            GetClientRect(hwnd, &client);
            FillRect(reinterpret_cast<HDC>(wparam), &client, reinterpret_cast<HBRUSH>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)));
            return 1;
        }
        return DefWindowProcW(hwnd, msg, wparam, lparam);
    }

    std::unique_ptr<HBRUSH__, GdiObjectDelete> brush_;  // outlives the window that paints with it
    HWND hwnd_ = nullptr;
};

// The stand-in game: game_window_helper.exe beside this test program.
class GameProcess {
public:
    GameProcess(int client_w, int client_h) {
        wchar_t path[MAX_PATH];
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        std::wstring exe(path);
        exe = exe.substr(0, exe.find_last_of(L"\\/") + 1) + L"game_window_helper.exe";
        std::wstring command = L"\"" + exe + L"\" " + std::to_wstring(client_w) + L" " + std::to_wstring(client_h);
        STARTUPINFOW si = {};
        si.cb = sizeof(si);
        if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_)) {
            return;
        }
        wait_until([&] { return (window_ = find_window()) != nullptr; });
    }
    ~GameProcess() {
        if (!pi_.hProcess) return;
        if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(pi_.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(pi_.hProcess, 1);
        CloseHandle(pi_.hThread);
        CloseHandle(pi_.hProcess);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    HWND window() const { return window_; }
    Rect client_on_screen() const {
        RECT c = {};
        POINT p = {0, 0};
        GetClientRect(window_, &c);
        ClientToScreen(window_, &p);
        return {p.x, p.y, p.x + c.right, p.y + c.bottom};
    }

private:
    HWND find_window() const {
        struct Search {
            DWORD pid;
            HWND found;
        } search = {pi_.dwProcessId, nullptr};
        EnumWindows(
            [](HWND w, LPARAM data) -> BOOL {
                auto& s = *reinterpret_cast<Search*>(data);
                DWORD pid = 0;
                GetWindowThreadProcessId(w, &pid);
                if (pid == s.pid && IsWindowVisible(w)) {
                    s.found = w;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    PROCESS_INFORMATION pi_ = {};
    HWND window_ = nullptr;
};

// The screen's pixels in `r` as B, G, R, X bytes, top row first.
inline std::vector<uint8_t> capture_screen(const Rect& r) {
    return capture_screen(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// An overlay thread started through start_overlay with a hand-filled
// SharedState and a wake_gui that counts its calls.
struct RunningOverlay {
    std::shared_ptr<SharedState> shared = std::make_shared<SharedState>();
    std::shared_ptr<std::atomic<int>> wakes = std::make_shared<std::atomic<int>>(0);
    HWND window = nullptr;
    HANDLE thread = nullptr;

    explicit RunningOverlay(const OverlaySettings& settings) {
        shared->settings = settings;
        start_overlay(shared, [w = wakes] { w->fetch_add(1); });
        wait_until([&] { return shared->overlay_hwnd.load() != 0; });
        window = reinterpret_cast<HWND>(shared->overlay_hwnd.load());
        if (window) {
            thread = OpenThread(SYNCHRONIZE | THREAD_QUERY_LIMITED_INFORMATION, FALSE,
                                GetWindowThreadProcessId(window, nullptr));
        }
    }
    ~RunningOverlay() {
        if (!thread) return;
        stop();
        CloseHandle(thread);
    }
    RunningOverlay(const RunningOverlay&) = delete;
    RunningOverlay& operator=(const RunningOverlay&) = delete;

    // As the settings side does: change under the lock, then announce.
    void change(const std::function<void(OverlaySettings&)>& edit) {
        std::lock_guard lock(shared->settings_mutex);
        edit(shared->settings);
        notify_overlay(*shared);
    }
    // Returns once the overlay thread has finished what it was doing: a sent
    // message is handled only when its loop asks for the next message.
    void sync() const {
        DWORD_PTR result;
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result);
    }
    bool stop() {
        shared->quit.store(true);
        return WaitForSingleObject(thread, 5000) == WAIT_OBJECT_0;
    }
    std::string placement_text() const {
        std::lock_guard lock(shared->placement_text_mutex);
        return shared->placement_text;
    }
    Rect rect() const { return window_rect(window); }
    bool visible() const { return IsWindowVisible(window) != 0; }
};

}  // namespace velkor::test
