/*
 * Edits the profile list in place: every addition goes through append_profile, which selects the
 * new entry, and deletion never empties the list.
 */
#include "ui/profile_ops.h"

#include <algorithm>
#include <string>
#include <utility>

namespace velkor {

void append_profile(AppConfig& config, Profile profile) {
    config.profiles.push_back(std::move(profile));
    config.active = config.profiles.size() - 1;
}

void new_profile(AppConfig& config) {
    append_profile(config, Profile{"Crosshair " + std::to_string(config.profiles.size() + 1), Crosshair{}});
}

void copy_active_profile(AppConfig& config) {
    Profile copy = config.profiles[config.active];
    copy.name += " copy";
    append_profile(config, std::move(copy));
}

void delete_active_profile(AppConfig& config) {
    if (config.profiles.size() < 2) return;
    config.profiles.erase(config.profiles.begin() + std::ptrdiff_t(config.active));
    // Clamping selects the new last profile when the last one was deleted; for example, with three
    // profiles and active 2, two remain and active becomes 1.
    config.active = std::min<uint64_t>(config.active, config.profiles.size() - 1);
}

}  // namespace velkor
