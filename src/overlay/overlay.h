// Starts the overlay: a detached thread named "crosshair-overlay" that owns the
// click-through, topmost crosshair window and follows the SharedState.
// Windows only. Nothing stops or joins the thread: it ends by itself once
// `quit` is set (or with the process).
#pragma once

#include <memory>

#include "overlay/shared_state.h"

namespace velkor {

// The thread keeps `shared` and `wake_gui` for its whole life. If the thread
// cannot be started, prints "overlay thread" on stderr and exits the program
// with a failure status.
void start_overlay(std::shared_ptr<SharedState> shared, WakeGui wake_gui);

}  // namespace velkor
