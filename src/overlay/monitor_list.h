// The monitor list's pure parts: an entry from the system's device-name field
// and rectangle, the primary-first order, and the refresh's change test.
// Portable; the enumeration itself is in monitors_win.cpp.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "overlay/rect.h"
#include "overlay/shared_state.h"

namespace velkor {

// Size of the device-name field of the system's monitor record, in UTF-16 units.
inline constexpr size_t DEVICE_NAME_UNITS = 32;

// `device_field` is the raw field: read up to its first NUL (all of it when
// there is none, at most DEVICE_NAME_UNITS). The "\\.\" prefixes are removed
// and the label reads e.g. "DISPLAY1 (1920x1080)".
MonitorEntry make_monitor_entry(std::u16string_view device_field, const Rect& rect, bool primary);

// Stable: primary entries first, the others in enumeration order.
void sort_primary_first(std::vector<MonitorEntry>& monitors);

// A different count, or a different rectangle at some position; labels and
// primary flags do not count.
bool monitor_rects_changed(const std::vector<MonitorEntry>& stored, const std::vector<MonitorEntry>& fresh);

}  // namespace velkor
