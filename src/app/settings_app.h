// The application object of the settings window: the settings being edited,
// the transient state of the panels, and the settings side's reference to the
// state shared with the overlay thread. Portable: the panels and the
// per-frame duties are tested natively.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "config/crosshair.h"
#include "overlay/shared_state.h"

namespace velkor {

using Clock = std::chrono::steady_clock;
using TimePoint = Clock::time_point;

// A texture of the GUI toolkit: get() is its texture id, and dropping the
// last copy frees the texture.
using TextureHandle = std::shared_ptr<void>;

struct PreviewCache {
    TextureHandle texture;
    Crosshair crosshair;  // the exact values the texture was rendered from
    uint64_t side = 0;
};

struct Status {
    std::string text;
    TimePoint set_at;
};

struct SettingsApp {
    std::optional<PreviewCache> preview_cache;
    AppConfig config;
    std::string import_text;
    std::optional<Status> status;
    std::optional<TimePoint> dirty_since;
    std::shared_ptr<SharedState> shared;
    uint64_t preview_bg = 0;
    float preview_zoom = 6.0f;
    bool last_overlay_on = true;
    bool quitting = false;
};

}  // namespace velkor
