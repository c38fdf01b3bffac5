// The pure rules of the settings file: where it lies, the names of the files
// beside it, and what loading makes of what it read. Paths are UTF-16 in
// Windows' own form so that any APPDATA value is carried over unchanged; the
// file system itself is touched only by settings_file.cpp.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "config/crosshair.h"

namespace velkor {

// Joins two path parts with a backslash, unless `base` is empty, a bare drive
// ("C:"), or already ends with a slash or backslash.
std::u16string join_path(std::u16string_view base, std::u16string_view part);

// `appdata` (nullopt when the variable is absent, which means ".") joined
// with "VelkorCrosshair" and "config.json".
std::u16string config_path_for(std::optional<std::u16string_view> appdata);

// The folder that holds `path`: everything before its last separator.
std::u16string folder_of(std::u16string_view path);

// The folder one level above `folder` as Windows resolves it ("." names the
// same folder, ".." the one above, both by the text alone), written as a
// prefix of `folder` that never ends in a name a ".." cancels. nullopt when
// nothing above `folder` could be created: a root, a drive's or the current
// folder.
std::optional<std::u16string> parent_folder(std::u16string_view folder);

// The temporary file of a save: `path` with its extension replaced by "tmp".
std::u16string temp_path_of(std::u16string_view path);

// Where an unreadable settings file is set aside: config.unreadable.json for
// `attempt` 1, then config.unreadable-2.json, -3 and so on, in the same folder.
std::u16string set_aside_path_of(std::u16string_view path, unsigned attempt);

// Loading's last steps on what was read (or the defaults): an empty profile
// list becomes the default one, every crosshair is clamped, and `active` is
// lowered into the list. `monitor` and `hotkey_vk` stay as they are.
void settle_loaded_config(AppConfig& config);

}  // namespace velkor
