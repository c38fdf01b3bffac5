// The seven built-in crosshairs that "Presets" adds as new profiles. Every
// value belongs to the preset, also those of parts it switches off.
#pragma once

#include <array>

#include "config/crosshair.h"

namespace velkor {

struct Preset {
    const char* name;
    Crosshair crosshair;
};

extern const std::array<Preset, 7> PRESETS;

}  // namespace velkor
