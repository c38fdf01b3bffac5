// Premultiplication to BGRA.
#include "overlay/premultiply.h"

namespace velkor {

static uint8_t premultiply(uint8_t c, uint8_t a) {
    // Largest sum 255*255+127 fits easily; e.g. c 255, a 128 gives 32767/255 = 128.
    return static_cast<uint8_t>((unsigned{c} * a + 127) / 255);
}

void premultiply_to_bgra(const uint8_t* rgba, size_t pixel_count, uint8_t* bgra) {
    for (size_t i = 0; i < pixel_count; ++i, rgba += 4, bgra += 4) {
        const uint8_t a = rgba[3];
        // Swaps R and B for the DIB; alpha stays as given.
        bgra[0] = premultiply(rgba[2], a);
        bgra[1] = premultiply(rgba[1], a);
        bgra[2] = premultiply(rgba[0], a);
        bgra[3] = a;
    }
}

}  // namespace velkor
