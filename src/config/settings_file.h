// Windows only: the settings file under %APPDATA%\VelkorCrosshair. Loading
// never fails and never writes; saving writes config.tmp in full, forces it
// to disk and only then replaces config.json with it, so the file on disk is
// always whole. A file that exists but cannot be read or parsed is set aside
// (never overwritten) by the first save after that load, before the defaults
// replace it.
#pragma once

#include <string>

#include "config/crosshair.h"

namespace velkor {

// The settings file's path, computed anew from APPDATA at every call.
std::wstring config_path();

// The saved settings, or the defaults; always at least one profile, `active`
// inside the list and every crosshair clamped. Waits up to about a second
// while another program holds the file without sharing it.
AppConfig load_config();

// Errors are ignored: the old file stays as it was, and the next save starts afresh.
void save_config(const AppConfig& config);

}  // namespace velkor
