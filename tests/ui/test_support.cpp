// The overlay side's post is not part of these tests.
#include "overlay/shared_state.h"

namespace velkor {

void post_overlay_update(uintptr_t) {}

}  // namespace velkor
