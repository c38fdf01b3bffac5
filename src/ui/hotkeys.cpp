/*
 * Finds a key code's name by a linear pass over HOTKEY_KEYS.
 */
#include "ui/hotkeys.h"

namespace velkor {

const char* hotkey_key_name(uint32_t vk) {
    for (const HotkeyKey& key : HOTKEY_KEYS)
        if (key.vk == vk) return key.name;
    return "F8";
}

}  // namespace velkor
