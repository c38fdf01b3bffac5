// Any bytes as a settings file: the reader must not crash, leak or hang, and
// whatever it accepts must be written and read back to the same value.
#include <cstdint>
#include <cstdlib>

#include "config/json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace velkor;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto config = read_config_json(bytes);
    if (config) {
        const std::string text = write_config_json(*config);
        const auto again = read_config_json(text);
        if (!again || !(*again == *config) || write_config_json(*again) != text) std::abort();
    }
    // The share code's payload reader shares the scanner; try the same bytes.
    const auto crosshair = read_crosshair_json(bytes);
    if (crosshair && read_crosshair_json(write_crosshair_json(*crosshair)) != crosshair) std::abort();
    return 0;
}
