// The program's icon, drawn in code: a dark rounded square with a green plus
// (black-outlined arms) and a green centre dot. The same drawing gives the
// window icon at run time and the file icon at build time.
#pragma once

#include <cstdint>
#include <vector>

namespace velkor {

inline constexpr int APP_ICON_SIDE = 256;

// The icon at `side` x `side` pixels (any side >= 1): straight RGBA, top row
// first, every edge anti-aliased over about one pixel. At 256 it is APP_ICON.
std::vector<uint8_t> draw_app_icon(int side);

}  // namespace velkor
