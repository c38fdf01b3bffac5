// The colour button edits colours in 8-bit premultiplied form; these are the
// two directions of that conversion, exact in integers. Pure.
//
// Together they settle a colour in one step: applying both twice gives the
// same as applying them once.
#pragma once

#include "config/crosshair.h"

namespace velkor {

// Alpha 0 gives (0, 0, 0, 0); alpha 255 keeps the colour; otherwise each colour
// byte becomes x * A / 255 to the nearest integer.
Color premultiply(Color straight);

// Alpha 0 or 255 keeps the bytes; otherwise each colour byte becomes
// p * 255 / A with halves rounded up, at most 255.
Color unpremultiply(Color premultiplied);

}  // namespace velkor
