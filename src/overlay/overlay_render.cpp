// Draws the crosshair into the layered window: rasterise, premultiply into a
// top-down 32-bit DIB section, UpdateLayeredWindow. The GDI objects live only
// for one render. Does not move the window (placement does).
#include <windows.h>

#include <memory>
#include <type_traits>

#include "overlay/overlay_thread.h"
#include "overlay/premultiply.h"
#include "render/render.h"

namespace velkor {

namespace {

struct ScreenDcRelease {
    void operator()(HDC dc) const { ReleaseDC(nullptr, dc); }
};
struct DcDelete {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
struct GdiObjectDelete {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using ScreenDc = std::unique_ptr<std::remove_pointer_t<HDC>, ScreenDcRelease>;
using MemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDelete>;
using Bitmap = std::unique_ptr<std::remove_pointer_t<HGDIOBJ>, GdiObjectDelete>;

// Selects an object into a DC and puts the previous one back.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~Selection() { SelectObject(dc_, previous_); }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace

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
    const Bitmap bitmap(CreateDIBSection(memory.get(), &info, DIB_RGB_COLORS, &pixels, nullptr, 0));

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
