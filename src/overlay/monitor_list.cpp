// Monitor entries, their order and the refresh's change test.
#include "overlay/monitor_list.h"

#include <algorithm>
#include <string>

#include "config/utf16.h"

namespace velkor {

// Every "\\.\" in the name is removed, not only a leading one, so "\\.\DISPLAY1" gives "DISPLAY1".
static std::string strip_device_prefixes(std::string name) {
    static constexpr std::string_view PREFIX = "\\\\.\\";
    std::string out;
    out.reserve(name.size());
    size_t pos = 0;
    while (pos < name.size()) {
        // Near the end of the string, compare sees a shorter tail and reports a mismatch, so the
        // last characters are copied.
        if (name.compare(pos, PREFIX.size(), PREFIX) == 0) {
            pos += PREFIX.size();
        } else {
            out += name[pos++];
        }
    }
    return out;
}

MonitorEntry make_monitor_entry(std::u16string_view device_field, const Rect& rect, bool primary) {
    std::u16string_view name = device_field.substr(0, DEVICE_NAME_UNITS);
    // When there is no NUL, find returns npos and the whole field is kept.
    name = name.substr(0, name.find(u'\0'));
    // 32-bit wrap-around rather than overflow for absurd rectangles.
    const auto width = static_cast<int32_t>(int64_t{rect.right} - rect.left);
    // For example, left 0 and right 1920 give a width of 1920.
    const auto height = static_cast<int32_t>(int64_t{rect.bottom} - rect.top);

    MonitorEntry entry;
    entry.label = strip_device_prefixes(utf16_to_utf8(name)) + " (" + std::to_string(width) + "x" +
                  std::to_string(height) + ")";
    entry.left = rect.left;
    entry.top = rect.top;
    entry.right = rect.right;
    entry.bottom = rect.bottom;
    entry.primary = primary;
    return entry;
}

void sort_primary_first(std::vector<MonitorEntry>& monitors) {
    // stable_partition keeps the original order within the primary group and within the rest.
    std::stable_partition(monitors.begin(), monitors.end(), [](const MonitorEntry& m) { return m.primary; });
}

bool monitor_rects_changed(const std::vector<MonitorEntry>& stored, const std::vector<MonitorEntry>& fresh) {
    // The comparison follows positions, so the same rectangles in another order count as a change.
    if (stored.size() != fresh.size()) return true;
    for (size_t i = 0; i < stored.size(); ++i) {
        const MonitorEntry& a = stored[i];
        const MonitorEntry& b = fresh[i];
        if (a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom) return true;
    }
    return false;
}

}  // namespace velkor
