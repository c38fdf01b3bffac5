// The native window host of the settings window: a Win32 window with a WGL
// OpenGL context that runs Dear ImGui (its Win32 and OpenGL 3 backends) in a
// reactive frame loop: a frame is drawn only when input, a resize, a DPI
// change, a wake-up or a requested repaint asks for one; idle, the loop sleeps
// in the message wait. Per-monitor DPI aware (v2): sizes are in points.
// Windows-only, but the header speaks in plain types.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shell.h"
#include "overlay/shared_state.h"

namespace velkor {

struct WindowOptions {
    std::string title;  // UTF-8
    float inner_width = 0, inner_height = 0;  // points
    float min_inner_width = 0, min_inner_height = 0;
    std::vector<uint8_t> icon_rgba;  // straight RGBA, top row first
    int icon_width = 0, icon_height = 0;
};

// What the host drives: one update per frame, one exit hook after the last.
class FrameApp {
public:
    virtual ~FrameApp() = default;
    virtual void update(Shell& shell, TimePoint now) = 0;
    virtual void on_exit() = 0;
};

// Called once, after the window, its OpenGL context and the ImGui context
// exist and before the first frame. `wake_gui` asks for a frame from any
// thread: it posts a private message to the window and never blocks.
using AppCreator = std::function<std::unique_ptr<FrameApp>(const WakeGui& wake_gui)>;

// Opens the window, runs the frame loop until the window closes for good and
// the exit hook has run. Returns an error description when the host cannot run
// (no window, no OpenGL context). `app_name` names the window class.
std::optional<std::string> run_native(const std::string& app_name, const WindowOptions& options,
                                      const AppCreator& create);

}  // namespace velkor
