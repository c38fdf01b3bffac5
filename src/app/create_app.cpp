// Creation of the settings application; see create_app.h.
#include "app/create_app.h"

#include <imgui.h>

#include "app/theme.h"
#include "config/settings_file.h"
#include "overlay/overlay.h"

namespace velkor {

std::shared_ptr<SharedState> make_shared_state(const AppConfig& config) {
    // The fields follow the order used by overlay_settings_of, so the first frame's push finds no
    // difference for unchanged settings.
    auto shared = std::make_shared<SharedState>();
    shared->settings = {active_crosshair(config), config.monitor,           config.hotkey_vk,
                        config.overlay_on,        config.hide_from_capture, config.center_on_window};
    return shared;
}

std::unique_ptr<SettingsApp> create_app(const WakeGui& wake_gui) {
    apply_theme(ImGui::GetStyle());
    AppConfig config = load_config();
    std::shared_ptr<SharedState> shared = make_shared_state(config);
    // The overlay thread starts before the app exists and reads only the shared state.
    start_overlay(shared, wake_gui);
    auto app = std::make_unique<SettingsApp>();
    // This equals the shared value, so the first frame's read-back sees no toggle.
    app->last_overlay_on = config.overlay_on;
    app->config = std::move(config);
    app->shared = std::move(shared);
    return app;
}

}  // namespace velkor
