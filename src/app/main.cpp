// VelkorCrosshair.exe: one instance per desktop, then the settings window
// with the overlay beside it.
//
//   1. The single-instance mutex; a second start shows the first one's window.
//   2. Per-monitor DPI awareness (v2), before any window exists.
//   3. The window options, then the frame loop with create_app.
//   4. "Error: ..." on standard error and status 1 when the host cannot run.
#include <windows.h>

#include <cstdio>
#include <exception>

#include "app/app_icon.h"
#include "app/app_info.h"
#include "app/app_update.h"
#include "app/create_app.h"
#include "app/win_host.h"
#include "config/settings_file.h"
#include "config/win_text.h"
#include "ui/panels.h"

namespace velkor {
namespace {

// True when another instance already runs. The mutex handle is left open on
// purpose: the name exists exactly as long as this process.
bool another_instance_runs() {
    const std::wstring name = to_wide(SINGLE_INSTANCE_MUTEX);
    CreateMutexW(nullptr, FALSE, name.c_str());
    return GetLastError() == ERROR_ALREADY_EXISTS;
}

void show_first_instance() {
    const std::wstring title = to_wide(WINDOW_TITLE);
    if (HWND hwnd = FindWindowW(nullptr, title.c_str())) {
        ShowWindow(hwnd, SW_SHOW);
        ShowWindow(hwnd, SW_RESTORE);
        SetForegroundWindow(hwnd);
    }
}

void become_per_monitor_dpi_aware() {
    using SetContextFn = BOOL(WINAPI*)(HANDLE);
    if (const auto set_context = reinterpret_cast<SetContextFn>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext"))))
        set_context(reinterpret_cast<HANDLE>(static_cast<intptr_t>(-4)));  // per monitor v2
}

class SettingsFrameApp final : public FrameApp {
public:
    explicit SettingsFrameApp(std::unique_ptr<SettingsApp> app) : app_(std::move(app)) {}
    void update(Shell& shell, TimePoint now) override { app_update(*app_, shell, now, hooks_); }
    void on_exit() override { app_on_exit(*app_, hooks_); }

private:
    std::unique_ptr<SettingsApp> app_;
    FrameHooks hooks_{build_panels, [](const AppConfig& config) { save_config(config); }};
};

int run() {
    if (another_instance_runs()) {
        show_first_instance();
        return 0;
    }
    become_per_monitor_dpi_aware();

    WindowOptions options;
    options.title = WINDOW_TITLE;
    options.inner_width = WINDOW_WIDTH;
    options.inner_height = WINDOW_HEIGHT;
    options.min_inner_width = WINDOW_MIN_WIDTH;
    options.min_inner_height = WINDOW_MIN_HEIGHT;
    options.icon_rgba = draw_app_icon(APP_ICON_SIDE);
    options.icon_width = options.icon_height = APP_ICON_SIDE;

    std::optional<std::string> error;
    try {
        error = run_native(APP_NAME, options, [](const WakeGui& wake_gui) -> std::unique_ptr<FrameApp> {
            return std::make_unique<SettingsFrameApp>(create_app(wake_gui));
        });
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (error) {
        std::fprintf(stderr, "Error: %s\n", error->c_str());
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace velkor

int main() { return velkor::run(); }
