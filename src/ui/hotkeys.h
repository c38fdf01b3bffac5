// The keys that can serve as the global show / hide hotkey, in picker order,
// and the name shown for a stored key code. Pure.
#pragma once

#include <array>
#include <cstdint>

namespace velkor {

struct HotkeyKey {
    const char* name;
    uint32_t vk;  // Windows virtual-key code
};

inline constexpr std::array<HotkeyKey, 17> HOTKEY_KEYS{{
    {"F6", 0x75},
    {"F7", 0x76},
    {"F8", 0x77},
    {"F9", 0x78},
    {"F10", 0x79},
    {"F11", 0x7A},
    {"F12", 0x7B},
    {"Insert", 0x2D},
    {"Home", 0x24},
    {"End", 0x23},
    {"Page Up", 0x21},
    {"Page Down", 0x22},
    {"Numpad 0", 0x60},
    {"Numpad +", 0x6B},
    {"Numpad -", 0x6D},
    {"Scroll Lock", 0x91},
    {"Pause", 0x13},
}};

// The name of the row with that code; "F8" for a code no row has (0 included),
// which is what a hand-edited settings file may hold.
const char* hotkey_key_name(uint32_t vk);

}  // namespace velkor
