// Font loading from the Windows fonts folder; see win_fonts.h.
#include "app/win_fonts.h"

#include <windows.h>

#include <imgui.h>

#include <string>

#include "app/fonts.h"
#include "config/win_text.h"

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

void add_font(ImFontAtlas& atlas, const std::wstring& file, float size_pixels, const ImWchar* ranges) {
    if (GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES &&
        atlas.AddFontFromFileTTF(from_wide(file).c_str(), size_pixels, nullptr, ranges))
        return;
    ImFontConfig config;
    config.SizePixels = size_pixels;
    atlas.AddFontDefault(&config);
}

}  // namespace

void load_fonts(ImFontAtlas& atlas, float pixels_per_point) {
    atlas.Clear();
    const std::wstring folder = fonts_folder();
    const std::wstring ui = folder + L"segoeui.ttf", mono = folder + L"consola.ttf";
    const std::wstring files[] = {ui, ui, ui, mono};
    for (int role = 0; role < 4; ++role)
        add_font(atlas, files[role], FONT_SIZES[role] * pixels_per_point, UI_GLYPH_RANGES);
}

}  // namespace velkor
