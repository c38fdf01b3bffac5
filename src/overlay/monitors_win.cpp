// The monitor list from the system: one entry per monitor whose information
// can be read, primary first.
#include <windows.h>

#include <string_view>

#include "overlay/monitor_list.h"
#include "overlay/overlay_thread.h"

namespace velkor {

static BOOL CALLBACK monitor_enum_proc(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    auto& list = *reinterpret_cast<std::vector<MonitorEntry>*>(data);
    MONITORINFOEXW info = {};
    info.cbSize = sizeof(info);
    // A monitor whose information cannot be read is skipped, and the enumeration still goes on.
    if (!GetMonitorInfoW(monitor, &info)) return TRUE;
    static_assert(sizeof(info.szDevice) / sizeof(info.szDevice[0]) == DEVICE_NAME_UNITS);
    // The whole field is passed on, and make_monitor_entry cuts it at its first NUL.
    const std::u16string_view device(reinterpret_cast<const char16_t*>(info.szDevice), DEVICE_NAME_UNITS);
    const RECT& r = info.rcMonitor;
    list.push_back(make_monitor_entry(device, Rect{r.left, r.top, r.right, r.bottom},
                                      (info.dwFlags & MONITORINFOF_PRIMARY) != 0));
    return TRUE;
}

std::vector<MonitorEntry> enumerate_monitors() {
    std::vector<MonitorEntry> list;
    // The callback runs during this call, so `list` stays valid for it. The return value is
    // ignored, and the list keeps whatever entries were added.
    EnumDisplayMonitors(nullptr, nullptr, monitor_enum_proc, reinterpret_cast<LPARAM>(&list));
    // Sorting after collection keeps the system's order among the non-primary monitors.
    sort_primary_first(list);
    return list;
}

}  // namespace velkor
