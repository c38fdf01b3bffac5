// Font loading from the Windows fonts folder; see win_fonts.h.
#include "app/win_fonts.h"

#include <windows.h>

#include <imgui.h>

#include <cstring>
#include <string>
#include <vector>

#include "config/win_text.h"
#include "ui/fonts.h"

namespace velkor {
namespace {

// Latin, Greek and Cyrillic with their extensions, general punctuation and
// the replacement character: what profile names are likely to hold.
const ImWchar UI_GLYPH_RANGES[] = {
    0x0020, 0x024F, 0x0370, 0x03FF, 0x0400, 0x052F, 0x2000, 0x206F, 0x20A0, 0x20CF, 0xFFFD, 0xFFFD, 0,
};

std::wstring fonts_folder() {
    wchar_t dir[MAX_PATH];
    const UINT n = GetWindowsDirectoryW(dir, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return L"C:\\Windows\\Fonts\\";
    return std::wstring(dir, n) + L"\\Fonts\\";
}

// The panels' text roles: their names and pixel sizes, read from the atlas
// that the panels' own font set-up fills.
std::vector<ImFontConfig> text_roles(float pixels_per_point) {
    ImFontAtlas scratch;
    add_ui_fonts(scratch, pixels_per_point);
    std::vector<ImFontConfig> roles;
    for (const ImFontConfig& config : scratch.ConfigData) {
        ImFontConfig role;
        role.SizePixels = config.SizePixels;
        std::memcpy(role.Name, config.Name, sizeof role.Name);
        roles.push_back(role);
    }
    return roles;
}

}  // namespace

void load_fonts(ImFontAtlas& atlas, float pixels_per_point) {
    atlas.Clear();
    const std::wstring folder = fonts_folder();
    const std::wstring ui_file = folder + L"segoeui.ttf", mono_file = folder + L"consola.ttf";
    for (ImFontConfig role : text_roles(pixels_per_point)) {
        const std::wstring& file = std::strstr(role.Name, "mono") ? mono_file : ui_file;
        if (GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES &&
            atlas.AddFontFromFileTTF(from_wide(file).c_str(), role.SizePixels, &role, UI_GLYPH_RANGES))
            continue;
        atlas.AddFontDefault(&role);
    }
}

}  // namespace velkor
