// The file icon's bytes: PNG images (one deflate block with the fixed Huffman
// codes: small for pictures of flat shapes, and read by every PNG decoder) and
// the .ico container that the resource compiler turns into the program's icon
// group. Portable; used by the
// build tool that writes the .ico and by the tests that read it back.
#pragma once

#include <cstdint>
#include <vector>

namespace velkor {

// The icon group's sizes, smallest first.
inline constexpr int ICON_SIZES[] = {16, 24, 32, 48, 64, 256};

// A PNG of straight RGBA pixels, top row first.
std::vector<uint8_t> encode_png(const std::vector<uint8_t>& rgba, int width, int height);

struct IcoEntry {
    int side;                  // 1 to 256
    std::vector<uint8_t> png;  // the image, PNG-encoded
};

// An .ico file holding the entries in their order.
std::vector<uint8_t> make_ico(const std::vector<IcoEntry>& entries);

// The program's icon file: draw_app_icon at every ICON_SIZES entry.
std::vector<uint8_t> make_app_ico();

}  // namespace velkor
