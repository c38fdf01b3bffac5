/*
 * Registers ImGui's default font once per FONT_ROLES row at that row's size, naming each font
 * config after its role. ui_font later finds a role's font by matching that name in the current
 * context's atlas.
 */
#include "ui/fonts.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace velkor {

namespace {

struct FontRole {
    TextSize size;
    const char* name;
    float points;
};

constexpr std::array<FontRole, 6> FONT_ROLES{{
    {TextSize::Body, "velkor-body", 13.0f},
    {TextSize::Small, "velkor-small", 10.0f},
    {TextSize::Heading, "velkor-heading", 18.0f},
    {TextSize::Toggle, "velkor-toggle", 16.0f},
    {TextSize::Title, "velkor-title", 20.0f},
    {TextSize::Mono, "velkor-mono", 13.0f},
}};

}  // namespace

void add_ui_fonts(ImFontAtlas& atlas, float pixels_per_point) {
    for (const FontRole& role : FONT_ROLES) {
        ImFontConfig config;
        config.SizePixels = role.points * pixels_per_point;
        // snprintf cuts the name to fit the fixed Name buffer and always ends it with a
        // terminator.
        std::snprintf(config.Name, sizeof config.Name, "%s", role.name);
        atlas.AddFontDefault(&config);
    }
}

ImFont* ui_font(TextSize size) {
    const char* wanted = nullptr;
    for (const FontRole& role : FONT_ROLES)
        if (role.size == size) wanted = role.name;
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    for (ImFont* font : atlas->Fonts)
        if (font->ConfigData && std::strcmp(font->ConfigData->Name, wanted) == 0) return font;
    return ImGui::GetFont();
}

}  // namespace velkor
