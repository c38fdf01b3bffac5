// Draws the crosshair into the layered window: rasterise, premultiply into a
// top-down 32-bit DIB section, UpdateLayeredWindow. The GDI objects live only
// for one render. Does not move the window (placement does).
#include <windows.h>

#include "overlay/gdi_owners.h"
#include "overlay/overlay_thread.h"
#include "overlay/premultiply.h"
#include "render/render.h"

namespace velkor {

void render_overlay(OverlayThread& t) {
    const CrosshairImage image = render_crosshair(t.applied.crosshair);
    const auto side = static_cast<LONG>(image.side);

    const ScreenDc screen(GetDC(nullptr));
    const MemoryDc memory(CreateCompatibleDC(screen.get()));

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = side;
    info.bmiHeader.biHeight = -side;  // rows top to bottom, as in the image
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    const GdiObject bitmap(CreateDIBSection(memory.get(), &info, DIB_RGB_COLORS, &pixels, nullptr, 0));

    // Without a bitmap the window keeps its previous image.
    if (bitmap && pixels) {
        premultiply_to_bgra(image.rgba.data(), image.side * image.side, static_cast<uint8_t*>(pixels));
        const Selection selected(memory.get(), bitmap.get());
        SIZE size = {side, side};
        POINT source = {0, 0};
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        UpdateLayeredWindow(t.window.get(), screen.get(), nullptr, &size, memory.get(), &source, 0, &blend,
                            ULW_ALPHA);
    }
    t.anchor = image.half;
}

}  // namespace velkor
