// Any pasted text as a share code: decoding must not crash, leak or hang, an
// accepted code must give a clamped crosshair, and that crosshair's own code
// must decode to it again.
#include <cstdint>
#include <cstdlib>

#include "config/share_code.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace velkor;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto crosshair = decode_share_code(text);
    if (crosshair) {
        Crosshair clamped = *crosshair;
        clamp_crosshair(clamped);
        if (!(clamped == *crosshair)) std::abort();
        const std::string code = encode_share_code(*crosshair);
        if (decode_share_code(code) != crosshair || encode_share_code(*decode_share_code(code)) != code) std::abort();
    }
    return 0;
}
