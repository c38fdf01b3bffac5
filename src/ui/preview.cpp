#include "ui/preview.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>

#include "render/render.h"
#include "ui/colors.h"
#include "ui/widgets.h"

namespace velkor {

static constexpr float MIN_SQUARE = 120;
static constexpr float SQUARE_ROUNDING = 6;

// Selectable labels that flow onto a new line when the next one would not fit.
static void background_choices(uint64_t& preview_bg) {
    for (size_t i = 0; i < PREVIEW_BACKGROUNDS.size(); ++i) {
        if (choice(PREVIEW_BACKGROUNDS[i].name, preview_bg == i, i > 0)) preview_bg = i;
    }
}

// Renders and uploads again when the cache is empty or holds another crosshair
// (any of its values, the offsets included).
static void refresh_cache(Shell& shell, SettingsApp& app) {
    const Crosshair& crosshair = active_crosshair(app.config);
    if (app.preview_cache && app.preview_cache->crosshair == crosshair) return;
    const CrosshairImage image = render_crosshair(crosshair);
    const int side = int(image.side);
    // Assigning the new cache drops the old texture handle, which frees it.
    app.preview_cache = PreviewCache{shell.upload_texture(image.rgba.data(), side, side), crosshair, image.side};
}

// The square, filled with the background; the image centred in it with each
// image pixel covering exactly zoom x zoom physical pixels, cut at the square.
static void preview_square(const UiFrame& ui, const SettingsApp& app) {
    const ImVec2 avail = ImGui::GetContentRegionAvail();
    const float side = ui.px(std::max(MIN_SQUARE, std::min(avail.x, avail.y) / ui.ppp));
    const ImVec2 min = ImGui::GetCursorScreenPos();
    const ImVec2 max(min.x + side, min.y + side);
    ImGui::Dummy(ImVec2(side, side));

    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->PushClipRect(min, max, true);
    const Color bg = PREVIEW_BACKGROUNDS[std::min<uint64_t>(app.preview_bg, PREVIEW_BACKGROUNDS.size() - 1)].color;
    draw->AddRectFilled(min, max, to_imu32(bg), ui.px(SQUARE_ROUNDING));
    if (app.preview_cache && app.preview_cache->texture) {
        // ImGui works in physical pixels: the image is side x zoom of them,
        // placed on whole pixels so no image pixel is split.
        const float size = float(app.preview_cache->side) * std::round(app.preview_zoom);
        const ImVec2 image_min(std::round((min.x + max.x - size) / 2), std::round((min.y + max.y - size) / 2));
        draw->AddImage(reinterpret_cast<ImTextureID>(app.preview_cache->texture.get()), image_min,
                       ImVec2(image_min.x + size, image_min.y + size));
    }
    draw->PopClipRect();
}

void preview_panel(const UiFrame& ui, SettingsApp& app) {
    heading("Preview");
    weak_label("Exact pixels the overlay draws");
    int32_t zoom = int32_t(std::lround(std::clamp(app.preview_zoom, 1.0f, 12.0f)));
    if (int_slider(ui, "Zoom", zoom, 1, 12, slider_width(ui, {"Zoom"}))) app.preview_zoom = float(zoom);
    background_choices(app.preview_bg);
    refresh_cache(ui.shell, app);
    preview_square(ui, app);
}

}  // namespace velkor
