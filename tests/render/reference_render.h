// The straightforward per-sample renderer, kept beside the tests and the
// benchmarks as the yardstick for render_crosshair.
#pragma once

#include "render/render.h"

namespace velkor {

CrosshairImage reference_render_crosshair(const Crosshair& crosshair);

}  // namespace velkor
