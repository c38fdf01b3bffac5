// JSON form of the crosshair records: the settings file's indented layout and
// the share code's compact one, and the strict reader for both. A read gives
// the whole record or nothing; it never clamps (callers do) and never repairs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "config/crosshair.h"

namespace velkor {

// Nesting of arrays and objects, all kinds counted together, that a read
// accepts; deeper input fails instead of exhausting the stack.
inline constexpr int JSON_MAX_DEPTH = 128;

// The settings file's text: two spaces per level, one member or element per
// line, line feeds only, no line end after the final brace.
std::string write_config_json(const AppConfig& config);

// One line without white space: the payload of a share code.
std::string write_crosshair_json(const Crosshair& crosshair);

// Exactly one JSON value with optional white space around it; anything else fails.
std::optional<AppConfig> read_config_json(std::string_view bytes);
std::optional<Crosshair> read_crosshair_json(std::string_view bytes);

}  // namespace velkor
