// The window icon from RGBA pixels: a 32-bit top-down DIB with straight alpha
// (what icons take) plus an all-zero mask, at the size Windows asks for.
#include "app/win_parts.h"

#include <algorithm>
#include <vector>

namespace velkor {
namespace {

// Deletes the GDI bitmap when its owner leaves scope, including on every early return of
// make_icon.
struct BitmapDeleter {
    void operator()(HBITMAP b) const { DeleteObject(b); }
};
using UniqueBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapDeleter>;

// Area average in premultiplied form, so transparent pixels lend no colour.
std::vector<uint8_t> scale_to_bgra(const uint8_t* rgba, int width, int height, int side) {
    std::vector<uint8_t> bgra(static_cast<size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y) {
        // Output row y samples source rows y0 to y1-1, always at least one: height 48, side 32, y
        // 1 gives rows 1 and 2, while a source smaller than side repeats rows.
        const int y0 = y * height / side, y1 = std::max(y0 + 1, (y + 1) * height / side);
        for (int x = 0; x < side; ++x) {
            const int x0 = x * width / side, x1 = std::max(x0 + 1, (x + 1) * width / side);
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const uint8_t* p = &rgba[(static_cast<size_t>(sy) * width + sx) * 4];
                    const double pa = p[3] / 255.0;
                    r += p[0] * pa, g += p[1] * pa, b += p[2] * pa, a += pa;
                }
            uint8_t* out = &bgra[(static_cast<size_t>(y) * side + x) * 4];
            const double n = double(y1 - y0) * (x1 - x0);
            // Dividing the premultiplied sums by the total alpha gives straight colour back; a
            // fully transparent cell keeps the vector's zero colour.
            if (a > 0) {
                out[0] = static_cast<uint8_t>(b / a + 0.5);
                out[1] = static_cast<uint8_t>(g / a + 0.5);
                out[2] = static_cast<uint8_t>(r / a + 0.5);
            }
            // Alpha is the mean over the n source pixels: two pixels of alpha 255 and 0 give 128.
            out[3] = static_cast<uint8_t>(a / n * 255 + 0.5);
        }
    }
    return bgra;
}

}  // namespace

UniqueIcon make_icon(const uint8_t* rgba, int width, int height, int side) {
    if (!rgba || width <= 0 || height <= 0 || side <= 0) return nullptr;
    const std::vector<uint8_t> bgra = scale_to_bgra(rgba, width, height, side);

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = side;
    // The negative height makes the DIB top-down, matching the row order scale_to_bgra fills.
    info.bmiHeader.biHeight = -side;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueBitmap color(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!color || !bits) return nullptr;
    std::copy(bgra.begin(), bgra.end(), static_cast<uint8_t*>(bits));
    // A one-bit mask of the same size, which CreateIconIndirect takes together with the colour
    // bitmap.
    UniqueBitmap mask(CreateBitmap(side, side, 1, 1, nullptr));
    if (!mask) return nullptr;

    ICONINFO icon = {};
    icon.fIcon = TRUE;
    icon.hbmColor = color.get();
    icon.hbmMask = mask.get();
    // Both UniqueBitmaps are deleted on return whether or not the icon was made.
    return UniqueIcon(CreateIconIndirect(&icon));  // copies both bitmaps
}

}  // namespace velkor
