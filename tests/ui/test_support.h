// A SettingsApp as the application builds it, for the panel tests.
#pragma once

#include <memory>

#include "app/settings_app.h"
#include "config/crosshair.h"

namespace velkor::test {

inline SettingsApp make_app(AppConfig config = default_config()) {
    SettingsApp app;
    app.config = std::move(config);
    app.shared = std::make_shared<SharedState>();
    app.last_overlay_on = app.config.overlay_on;
    return app;
}

inline Crosshair& active(SettingsApp& app) { return app.config.profiles[app.config.active].crosshair; }

}  // namespace velkor::test
