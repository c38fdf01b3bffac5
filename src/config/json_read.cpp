// Reads the records from JSON text. Records come as objects (members in any
// order, missing fields from the defaults, unknown members skipped, known ones
// at most once) or as arrays of their fields in order. Values are taken as
// they are: clamping is the caller's.
#include <bitset>
#include <limits>
#include <type_traits>

#include "config/json.h"
#include "config/json_keys.h"
#include "config/json_scanner.h"

namespace velkor {

namespace {

// Reads a JSON integer into `Int` only when it fits; any other value fails and leaves `out`
// unchanged.
template <class Int>
bool read_int(JsonScanner& s, Int& out) {
    bool negative;
    uint64_t magnitude;
    if (!s.read_integer(negative, magnitude)) return false;
    if (negative) {
        if constexpr (std::is_signed_v<Int>) {
            // For int32_t `digits` is 31, so the limit is 2^31: -2147483648 is the lowest value
            // accepted, and -2147483649 fails.
            const uint64_t limit = uint64_t{1} << (std::numeric_limits<Int>::digits);
            if (magnitude > limit) return false;
            out = static_cast<Int>(-static_cast<int64_t>(magnitude));
            return true;
        } else {
            // Unsigned targets, such as colour parts and the config's counters, reject any minus
            // sign.
            return false;
        }
    }
    // Positive values are checked against the target's maximum: 256 fails for a uint8_t colour
    // part, and 4294967296 fails for hotkey_vk.
    if (magnitude > static_cast<uint64_t>(std::numeric_limits<Int>::max())) return false;
    out = static_cast<Int>(magnitude);
    return true;
}

// Exactly four elements, each read by `read_one(element, index)`.
template <class ReadOne>
bool read_four(JsonScanner& s, ReadOne&& read_one) {
    size_t count = 0;
    // `count` records how many elements the array held; a fifth element fails at index 4, and
    // fewer than four fail the final count test.
    const bool ok = s.array([&](size_t i) {
        count = i + 1;
        return i < 4 && read_one(i);
    });
    return ok && count == 4;
}

bool read_color(JsonScanner& s, Color& c) {
    // Pointers in r, g, b, a order, so element i goes to the matching part, each held to 0..255 by
    // read_int.
    uint8_t* parts[] = {&c.r, &c.g, &c.b, &c.a};
    return read_four(s, [&](size_t i) { return read_int(s, *parts[i]); });
}

bool read_arm_flags(JsonScanner& s, std::array<bool, 4>& flags) {
    return read_four(s, [&](size_t i) { return s.read_bool(flags[i]); });
}

bool arm_style_named(std::string_view name, ArmStyle& out) {
    for (size_t i = 0; i < ARM_STYLE_NAMES.size(); ++i) {
        if (name == ARM_STYLE_NAMES[i]) {
            out = static_cast<ArmStyle>(i);
            return true;
        }
    }
    return false;
}

// "Plus", or the tagged form {"Plus": null}.
bool read_arm_style(JsonScanner& s, ArmStyle& out) {
    std::string name;
    // A string must name a style exactly and case-sensitively; "plus" fails.
    if (s.peek() == '"') return s.read_string(name) && arm_style_named(name, out);
    size_t members = 0;
    const bool ok = s.object([&](const std::string& key) {
        // The object must have exactly one member, whose key is the style name and whose value is
        // null, so {} and {"Plus": null, "Off": null} both fail.
        return ++members == 1 && arm_style_named(key, out) && s.read_null();
    });
    return ok && members == 1;
}

// Reads a record in either form. `keys` names its fields in order;
// `read_field(index)` reads one value into the record. `required` fields must
// appear in the object form, and the array form must then be complete.
template <size_t N, class ReadField>
bool read_record(JsonScanner& s, const std::array<std::string_view, N>& keys, bool all_required,
                 ReadField&& read_field) {
    // Marks which fields the object form has read, so a repeated known key fails instead of
    // overwriting.
    std::bitset<N> seen;
    if (s.peek() == '{') {
        const bool ok = s.object([&](const std::string& key) {
            for (size_t i = 0; i < N; ++i) {
                if (key != keys[i]) continue;
                if (seen[i]) return false;
                seen[i] = true;
                return read_field(i);
            }
            // Unknown members are checked for syntax and dropped.
            return s.skip_value();
        });
        return ok && (!all_required || seen.all());
    }
    if (s.peek() == '[') {
        size_t count = 0;
        const bool ok = s.array([&](size_t i) {
            count = i + 1;
            // Elements map to fields by position; one beyond the N fields fails, and fewer are
            // allowed unless every field is required.
            return i < N && read_field(i);
        });
        return ok && (!all_required || count == N);
    }
    return false;
}

bool read_crosshair(JsonScanner& s, Crosshair& out) {
    // Reads into a default crosshair so that missing fields keep their defaults and `out` is left
    // untouched when the read fails.
    Crosshair c;
    const bool ok = read_record(s, CROSSHAIR_KEYS, false, [&](size_t field) {
        switch (field) {
            case 0: return read_arm_style(s, c.arms);
            case 1: return read_arm_flags(s, c.arm_enabled);
            case 2: return read_int(s, c.length);
            case 3: return read_int(s, c.thickness);
            case 4: return read_int(s, c.gap);
            case 5: return read_color(s, c.color);
            case 6: return s.read_bool(c.dot);
            case 7: return read_int(s, c.dot_size);
            case 8: return s.read_bool(c.dot_round);
            case 9: return read_color(s, c.dot_color);
            case 10: return s.read_bool(c.circle);
            case 11: return read_int(s, c.circle_radius);
            case 12: return read_int(s, c.circle_thickness);
            case 13: return read_color(s, c.circle_color);
            case 14: return s.read_bool(c.outline);
            case 15: return read_int(s, c.outline_thickness);
            case 16: return read_color(s, c.outline_color);
            case 17: return read_int(s, c.offset_x);
            // read_record only passes indices below 19, so the default case is field 18, offset_y.
            default: return read_int(s, c.offset_y);
        }
    });
    if (ok) out = c;
    return ok;
}

bool read_profile(JsonScanner& s, Profile& out) {
    // Profiles require both members: name and crosshair in an object, or exactly two elements in
    // an array.
    return read_record(s, PROFILE_KEYS, true, [&](size_t field) {
        if (field == 0) return s.read_string(out.name);
        return read_crosshair(s, out.crosshair);
    });
}

bool read_profiles(JsonScanner& s, std::vector<Profile>& out) {
    // A present "profiles" member replaces the default profile entirely; an empty array leaves the
    // list empty.
    out.clear();
    return s.array([&](size_t) {
        // The profile is appended first and read in place; on failure the whole read fails, so the
        // partial entry is never returned.
        out.emplace_back();
        return read_profile(s, out.back());
    });
}

bool read_app_config(JsonScanner& s, AppConfig& c) {
    // Starting from the defaults means an absent "profiles" member keeps the single default
    // profile, and absent settings keep theirs.
    c = default_config();
    return read_record(s, CONFIG_KEYS, false, [&](size_t field) {
        switch (field) {
            case 0: return read_profiles(s, c.profiles);
            // `active` is not checked against the profile count here.
            case 1: return read_int(s, c.active);
            case 2: return s.read_bool(c.overlay_on);
            case 3: return read_int(s, c.hotkey_vk);
            case 4: return read_int(s, c.monitor);
            case 5: return s.read_bool(c.hide_from_capture);
            case 6: return s.read_bool(c.center_on_window);
            default: return s.read_bool(c.keep_running);
        }
    });
}

// One root value and nothing but white space around it.
template <class Record, class ReadRecord>
std::optional<Record> read_root(std::string_view bytes, ReadRecord&& read) {
    JsonScanner s(bytes);
    Record record;
    // Trailing text after the record, even a second value, rejects the whole input.
    if (!read(s, record) || !s.at_end()) return std::nullopt;
    return record;
}

}  // namespace

std::optional<AppConfig> read_config_json(std::string_view bytes) {
    return read_root<AppConfig>(bytes, read_app_config);
}

std::optional<Crosshair> read_crosshair_json(std::string_view bytes) {
    return read_root<Crosshair>(bytes, read_crosshair);
}

}  // namespace velkor
