/*
 * Builds the stock configuration, clamps a crosshair's numeric fields to the ranges declared with
 * the records, and returns the active profile's crosshair.
 */
#include "config/crosshair.h"

#include <algorithm>
#include <cassert>

namespace velkor {

// One profile with default settings, so the default active index 0 points inside the list.
AppConfig default_config() {
    AppConfig config;
    config.profiles.push_back(Profile{DEFAULT_PROFILE_NAME, Crosshair{}});
    return config;
}

static void clamp_field(int32_t& value, ClampRange range) {
    // std::clamp needs min <= max, which each declared range meets; a gap of -30, for one, becomes
    // -20.
    value = std::clamp(value, range.min, range.max);
}

void clamp_crosshair(Crosshair& c) {
    clamp_field(c.length, LENGTH_RANGE);
    clamp_field(c.thickness, THICKNESS_RANGE);
    clamp_field(c.gap, GAP_RANGE);
    clamp_field(c.dot_size, DOT_SIZE_RANGE);
    clamp_field(c.circle_radius, CIRCLE_RADIUS_RANGE);
    clamp_field(c.circle_thickness, CIRCLE_THICKNESS_RANGE);
    clamp_field(c.outline_thickness, OUTLINE_THICKNESS_RANGE);
    clamp_field(c.offset_x, OFFSET_RANGE);
    clamp_field(c.offset_y, OFFSET_RANGE);
}

const Crosshair& active_crosshair(const AppConfig& config) {
    assert(config.active < config.profiles.size());
    return config.profiles[config.active].crosshair;
}

}  // namespace velkor
