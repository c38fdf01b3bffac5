// The program's name, version, settings window title and sizes, and the name
// of the mutex that marks a running instance.
#pragma once

#include "app/version.h"

namespace velkor {

inline constexpr const char* APP_NAME = "Velkor Crosshair";
inline constexpr const char* APP_VERSION = VELKOR_VERSION_TEXT;
// A second start finds the first instance's window by this title.
inline constexpr const char* WINDOW_TITLE = "Velkor Crosshair v" VELKOR_VERSION_TEXT;
// In the Local namespace: each signed-in desktop runs its own instance.
inline constexpr const char* SINGLE_INSTANCE_MUTEX = "Local\\VelkorCrosshairSingleInstance";

// Client area of the settings window, in points.
inline constexpr float WINDOW_WIDTH = 980, WINDOW_HEIGHT = 640;
inline constexpr float WINDOW_MIN_WIDTH = 760, WINDOW_MIN_HEIGHT = 480;

}  // namespace velkor
