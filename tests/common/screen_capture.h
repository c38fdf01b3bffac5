// Windows test helper: what the screen shows in a rectangle, read back
// through a DIB section.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "overlay/gdi_owners.h"

namespace velkor::test {

// B, G, R, X bytes, top row first; zeros when the capture cannot be made.
inline std::vector<uint8_t> capture_screen(int left, int top, int width, int height) {
    std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4);
    const ScreenDc screen(GetDC(nullptr));
    const MemoryDc memory(CreateCompatibleDC(screen.get()));
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const GdiObject bitmap(CreateDIBSection(memory.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) return out;
    const Selection selection(memory.get(), bitmap.get());
    BitBlt(memory.get(), 0, 0, width, height, screen.get(), left, top, SRCCOPY);
    GdiFlush();
    std::memcpy(out.data(), bits, out.size());
    return out;
}

}  // namespace velkor::test
