// The profile list's operations behind "New", "Copy", "Delete" and every other
// addition. Each keeps the list non-empty and `active` inside it; every
// addition appends and selects. Pure.
#pragma once

#include "config/crosshair.h"

namespace velkor {

void append_profile(AppConfig& config, Profile profile);

// "Crosshair " and the new count, with the default crosshair.
void new_profile(AppConfig& config);

// The active profile's name and " copy", with all its values.
void copy_active_profile(AppConfig& config);

// Removes the active profile when at least two exist; the one after it (or the
// new last one) becomes active.
void delete_active_profile(AppConfig& config);

}  // namespace velkor
