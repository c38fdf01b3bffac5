// The Win32 + WGL + Dear ImGui window host; see win_host.h.
//
// One Host object owns everything: the window class, the window, its device
// context, the OpenGL context, the ImGui context and backends, the icons and
// the application. The window procedure hands each message to ImGui first and
// records whether it asks for a frame; the loop draws frames only then.
#include "app/win_host.h"

#include <windows.h>

#include <GL/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_win32.h>

#include <algorithm>
#include <cmath>

#include "app/win_fonts.h"
#include "app/win_parts.h"
#include "config/win_text.h"

extern IMGUI_IMPL_API LRESULT ImGui_ImplWin32_WndProcHandler(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

namespace velkor {
namespace {

// Posted by wake_gui: WM_APP + 2 (WM_APP + 1 is the overlay's update message).
constexpr UINT WM_WAKE_GUI = WM_APP + 2;
// ImGui needs a few frames to settle after a change: a click is seen in one
// frame and its effect drawn in the next, hover states follow the mouse, and
// content that changed size is laid out again one frame later.
constexpr int FRAMES_AFTER_INPUT = 3;
constexpr int FRAMES_AFTER_CHANGE = 2;

// ---------------------------------------------------------------------------
// DPI helpers; the per-DPI functions are looked up at run time so the
// program still runs where they are missing.

UINT window_dpi(HWND hwnd) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto get_dpi = reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (get_dpi)
        if (const UINT dpi = get_dpi(hwnd)) return dpi;
    HDC dc = GetDC(hwnd);
    const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSX) : 0;
    if (dc) ReleaseDC(hwnd, dc);
    return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

// The outer size of a window whose client area is `width` x `height` pixels.
SIZE outer_size(HWND hwnd, int width, int height, UINT dpi) {
    using AdjustForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto adjust_for_dpi = reinterpret_cast<AdjustForDpiFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    RECT r = {0, 0, width, height};
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    const DWORD ex_style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    if (!adjust_for_dpi || !adjust_for_dpi(&r, style, FALSE, ex_style, dpi)) AdjustWindowRectEx(&r, style, FALSE, ex_style);
    return {r.right - r.left, r.bottom - r.top};
}

// The window moved and, if need be, shrunk so that it lies inside `area`:
// a large scale on a small screen must not put the window's edges out of reach.
RECT fit_into(RECT window, const RECT& area) {
    const LONG width = std::min(window.right - window.left, area.right - area.left);
    const LONG height = std::min(window.bottom - window.top, area.bottom - area.top);
    window.left = std::clamp(window.left, area.left, area.right - width);
    window.top = std::clamp(window.top, area.top, area.bottom - height);
    return {window.left, window.top, window.left + width, window.top + height};
}

int to_pixels(float points, float pixels_per_point) { return static_cast<int>(std::lround(points * pixels_per_point)); }

// ---------------------------------------------------------------------------
// Owners

struct WindowDeleter {
    void operator()(HWND hwnd) const { DestroyWindow(hwnd); }
};
using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDeleter>;

struct GlContextDeleter {
    void operator()(HGLRC rc) const {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(rc);
    }
};
using UniqueGlContext = std::unique_ptr<std::remove_pointer_t<HGLRC>, GlContextDeleter>;

class WindowClass {
public:
    WindowClass(const std::wstring& name, WNDPROC proc) : name_(name) {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof(wc);
        wc.style = CS_OWNDC;
        wc.lpfnWndProc = proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = name_.c_str();
        registered_ = RegisterClassExW(&wc) != 0;
    }
    ~WindowClass() {
        if (registered_) UnregisterClassW(name_.c_str(), GetModuleHandleW(nullptr));
    }
    WindowClass(const WindowClass&) = delete;
    WindowClass& operator=(const WindowClass&) = delete;
    bool ok() const { return registered_; }
    const wchar_t* name() const { return name_.c_str(); }

private:
    std::wstring name_;
    bool registered_ = false;
};

// ImGui's context and its two backends, torn down in reverse order.
class ImGuiSession {
public:
    ImGuiSession() { ImGui::CreateContext(); }
    ~ImGuiSession() {
        if (opengl_) ImGui_ImplOpenGL3_Shutdown();
        if (win32_) ImGui_ImplWin32_Shutdown();
        ImGui::DestroyContext();
    }
    ImGuiSession(const ImGuiSession&) = delete;
    ImGuiSession& operator=(const ImGuiSession&) = delete;
    bool init(HWND hwnd) {
        win32_ = ImGui_ImplWin32_InitForOpenGL(hwnd);
        opengl_ = win32_ && ImGui_ImplOpenGL3_Init();
        return opengl_;
    }

private:
    bool win32_ = false, opengl_ = false;
};

// ---------------------------------------------------------------------------
// The host

class Host final : public Shell {
public:
    Host(const std::string& app_name, const WindowOptions& options)
        : options_(options), class_(to_wide(app_name), &Host::window_proc) {}
    // The window outlives the members declared after it: its last messages
    // must not reach this half-destroyed object.
    ~Host() {
        if (hwnd_) SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    }

    std::optional<std::string> run(const AppCreator& create);

    // Shell
    void request_repaint_after(std::chrono::duration<double> delay) override {
        const TimePoint at = Clock::now() + std::chrono::ceil<Clock::duration>(std::max(delay, decltype(delay)::zero()));
        if (!repaint_at_ || at < *repaint_at_) repaint_at_ = at;
    }
    bool close_requested() const override { return close_requested_; }
    void cancel_close() override { close_requested_ = false; }
    void hide_window() override { ShowWindow(hwnd_, SW_HIDE); }
    void send_close() override { PostMessageW(hwnd_, WM_CLOSE, 0, 0); }
    float pixels_per_point() const override { return static_cast<float>(dpi_) / USER_DEFAULT_SCREEN_DPI; }
    TextureHandle upload_texture(const uint8_t* rgba, int width, int height) override {
        return upload_gl_texture(rgba, width, height);
    }
    std::optional<std::string> read_clipboard_text() override { return read_clipboard_utf8(); }

private:
    static LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
    LRESULT handle(UINT msg, WPARAM wparam, LPARAM lparam);

    std::optional<std::string> open_window();
    bool create_gl_context();
    void set_icons();
    void apply_scale();
    void frame();
    void end_app();
    void want_frames(int n) { frames_left_ = std::max(frames_left_, n); }

    WindowOptions options_;
    WindowClass class_;
    UniqueIcon big_icon_, small_icon_;  // outlive the window that shows them
    UniqueWindow window_;
    HWND hwnd_ = nullptr;
    HDC dc_ = nullptr;  // the class's own DC (CS_OWNDC): never released
    UniqueGlContext gl_;
    std::unique_ptr<FrameApp> app_;
    ImGuiStyle base_style_;  // the theme before DPI scaling

    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    float font_scale_ = 0;  // pixels per point the fonts were built for
    bool minimized_ = false;
    int frames_left_ = FRAMES_AFTER_INPUT;  // frames still to draw before waiting
    std::optional<TimePoint> repaint_at_;
    bool close_requested_ = false;
    bool exited_ = false;
};

LRESULT CALLBACK Host::window_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_NCCREATE) {
        auto* host = static_cast<Host*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        host->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(host));
    }
    auto* host = reinterpret_cast<Host*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (host && ImGui::GetCurrentContext()) {
        if (ImGui_ImplWin32_WndProcHandler(hwnd, msg, wparam, lparam)) {
            host->want_frames(FRAMES_AFTER_INPUT);
            return TRUE;
        }
    }
    return host ? host->handle(msg, wparam, lparam) : DefWindowProcW(hwnd, msg, wparam, lparam);
}

LRESULT Host::handle(UINT msg, WPARAM wparam, LPARAM lparam) {
    const bool input = (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) ||
                       msg == WM_MOUSELEAVE || msg == WM_SETFOCUS || msg == WM_KILLFOCUS ||
                       msg == WM_CAPTURECHANGED || msg == WM_ACTIVATE || msg == WM_SHOWWINDOW;
    if (input) want_frames(FRAMES_AFTER_INPUT);
    switch (msg) {
        case WM_WAKE_GUI:
            want_frames(FRAMES_AFTER_CHANGE);
            return 0;
        case WM_SIZE:
            minimized_ = wparam == SIZE_MINIMIZED;
            want_frames(FRAMES_AFTER_CHANGE);
            return 0;
        case WM_PAINT:
            ValidateRect(hwnd_, nullptr);
            want_frames(FRAMES_AFTER_CHANGE);
            return 0;
        case WM_ERASEBKGND:
            return 1;  // OpenGL paints every pixel
        case WM_GETMINMAXINFO: {
            const float ppp = static_cast<float>(window_dpi(hwnd_)) / USER_DEFAULT_SCREEN_DPI;
            const SIZE min = outer_size(hwnd_, to_pixels(options_.min_inner_width, ppp),
                                        to_pixels(options_.min_inner_height, ppp), window_dpi(hwnd_));
            auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
            info->ptMinTrackSize = {min.cx, min.cy};
            return 0;
        }
        case WM_DPICHANGED: {
            dpi_ = HIWORD(wparam);
            const RECT* r = reinterpret_cast<const RECT*>(lparam);
            SetWindowPos(hwnd_, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            want_frames(FRAMES_AFTER_CHANGE);
            return 0;
        }
        case WM_CLOSE:
            close_requested_ = true;
            want_frames(FRAMES_AFTER_CHANGE);
            return 0;  // the frame decides: hide, or end the loop
        case WM_ENDSESSION:
            // The session ends and this process with it, right after this returns.
            if (wparam) end_app();
            return 0;
        case WM_SYSCOMMAND:
            if ((wparam & 0xFFF0) == SC_KEYMENU) return 0;  // no window menu on Alt
            break;
    }
    return DefWindowProcW(hwnd_, msg, wparam, lparam);
}

std::optional<std::string> Host::open_window() {
    if (!class_.ok()) return "cannot register the window class";
    const std::wstring title = to_wide(options_.title);
    window_.reset(CreateWindowExW(0, class_.name(), title.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr), this));
    if (!window_) return "cannot create the settings window";
    dpi_ = window_dpi(hwnd_);
    const float ppp = pixels_per_point();
    const SIZE size =
        outer_size(hwnd_, to_pixels(options_.inner_width, ppp), to_pixels(options_.inner_height, ppp), dpi_);
    RECT placed;
    GetWindowRect(hwnd_, &placed);
    placed.right = placed.left + size.cx;
    placed.bottom = placed.top + size.cy;
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    if (GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor))
        placed = fit_into(placed, monitor.rcWork);
    SetWindowPos(hwnd_, nullptr, placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    set_icons();
    dc_ = GetDC(hwnd_);
    if (!dc_ || !create_gl_context()) return "cannot create an OpenGL context for the settings window";
    return std::nullopt;
}

bool Host::create_gl_context() {
    PIXELFORMATDESCRIPTOR pfd = {};
    pfd.nSize = sizeof(pfd);
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 32;
    const int format = ChoosePixelFormat(dc_, &pfd);
    if (format == 0 || !SetPixelFormat(dc_, format, &pfd)) return false;
    gl_.reset(wglCreateContext(dc_));
    if (!gl_ || !wglMakeCurrent(dc_, gl_.get())) return false;
    using SwapIntervalFn = BOOL(WINAPI*)(int);
    if (const auto swap_interval = reinterpret_cast<SwapIntervalFn>(
            reinterpret_cast<void*>(wglGetProcAddress("wglSwapIntervalEXT"))))
        swap_interval(1);  // vsync
    return true;
}

void Host::set_icons() {
    const uint8_t* pixels = options_.icon_rgba.empty() ? nullptr : options_.icon_rgba.data();
    big_icon_ = make_icon(pixels, options_.icon_width, options_.icon_height, GetSystemMetrics(SM_CXICON));
    small_icon_ = make_icon(pixels, options_.icon_width, options_.icon_height, GetSystemMetrics(SM_CXSMICON));
    if (big_icon_) SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big_icon_.get()));
    if (small_icon_) SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon_.get()));
}

// Fonts and style follow the window's DPI so text stays crisp.
void Host::apply_scale() {
    const float ppp = pixels_per_point();
    if (ppp == font_scale_) return;
    font_scale_ = ppp;
    ImGuiIO& io = ImGui::GetIO();
    load_fonts(*io.Fonts, ppp);
    // The next NewFrame rebuilds them, the fonts' texture included; creating
    // that texture here as well would leave the first one behind.
    ImGui_ImplOpenGL3_DestroyDeviceObjects();
    ImGuiStyle& style = ImGui::GetStyle();
    style = base_style_;
    style.ScaleAllSizes(ppp);
}

void Host::frame() {
    apply_scale();
    repaint_at_.reset();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplWin32_NewFrame();
    ImGui::NewFrame();
    app_->update(*this, Clock::now());
    ImGui::Render();
    if (minimized_ || !IsWindowVisible(hwnd_)) return;
    RECT client;
    GetClientRect(hwnd_, &client);
    glViewport(0, 0, client.right, client.bottom);
    const ImVec4 clear = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
    glClearColor(clear.x, clear.y, clear.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    SwapBuffers(dc_);
}

void Host::end_app() {
    if (exited_ || !app_) return;
    exited_ = true;
    app_->on_exit();
}

// Ctrl+V in a text field reads the clipboard through the same bounded read as
// "Paste", so a clipboard holding megabytes of text cannot stall the window.
static const char* bounded_clipboard_text(void*) {
    static std::string text;
    text = read_clipboard_utf8().value_or(std::string());
    return text.c_str();
}

std::optional<std::string> Host::run(const AppCreator& create) {
    if (auto error = open_window()) return error;
    ImGuiSession imgui;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the program stores nothing but its settings file
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    io.ConfigInputTextCursorBlink = false;  // a blinking cursor would need frames while idle
    io.GetClipboardTextFn = bounded_clipboard_text;
    if (!imgui.init(hwnd_)) return "cannot start Dear ImGui's Win32 and OpenGL backends";

    const uintptr_t target = reinterpret_cast<uintptr_t>(hwnd_);
    app_ = create([target] { PostMessageW(reinterpret_cast<HWND>(target), WM_WAKE_GUI, 0, 0); });
    base_style_ = ImGui::GetStyle();
    ShowWindow(hwnd_, SW_SHOWDEFAULT);

    for (bool exited_by_quit = false;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) exited_by_quit = true;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (exited_ || exited_by_quit) break;  // the session ended, or someone ended the loop
        if (repaint_at_ && Clock::now() >= *repaint_at_) want_frames(1);
        if (frames_left_ > 0) {
            --frames_left_;
            frame();
            if (close_requested_) break;
            continue;
        }
        DWORD timeout = INFINITE;
        if (repaint_at_) {
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*repaint_at_ - Clock::now());
            timeout = static_cast<DWORD>(std::max<int64_t>(wait.count(), 0));
        }
        MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
    end_app();
    app_.reset();  // frees its textures while the OpenGL context is current
    return std::nullopt;
}

}  // namespace

std::optional<std::string> run_native(const std::string& app_name, const WindowOptions& options,
                                      const AppCreator& create) {
    Host host(app_name, options);
    return host.run(create);
}

}  // namespace velkor
