/*
 * Works out the settings file's location and the names of the files beside it using string rules
 * alone, and finishes a loaded config. join_path builds the path, and folder_of and parent_folder
 * climb from it. root_length and last_name_start keep a drive, a UNC share or a ".." from being
 * mistaken for a folder name. split_extension feeds both temp_path_of and set_aside_path_of, and
 * settle_loaded_config puts whatever was read into a usable state.
 */
#include "config/settings_rules.h"

#include <algorithm>

namespace velkor {

static bool is_separator(char16_t c) { return c == u'\\' || c == u'/'; }

// Only an ASCII letter counts as a drive, and anything after the colon makes the text no longer
// bare.
static bool is_bare_drive(std::u16string_view s) {
    return s.size() == 2 && s[1] == u':' &&
           ((s[0] >= u'A' && s[0] <= u'Z') || (s[0] >= u'a' && s[0] <= u'z'));
}

// Position just after the last separator, or 0.
static size_t name_start(std::u16string_view path) {
    const size_t sep = path.find_last_of(u"\\/");
    return sep == std::u16string_view::npos ? 0 : sep + 1;
}

std::u16string join_path(std::u16string_view base, std::u16string_view part) {
    std::u16string out(base);
    // For example, "C:\Users" and "a" give "C:\Users\a", while "C:\" and "a" give "C:\a" without
    // doubling the backslash.
    if (!base.empty() && !is_bare_drive(base) && !is_separator(base.back())) out += u'\\';
    out += part;
    return out;
}

std::u16string config_path_for(std::optional<std::u16string_view> appdata) {
    // With no APPDATA this yields ".\VelkorCrosshair\config.json".
    return join_path(join_path(appdata.value_or(u"."), u"VelkorCrosshair"), u"config.json");
}

std::u16string folder_of(std::u16string_view path) {
    const size_t start = name_start(path);
    // The "- 1" drops the separator itself, so "a\b\config.json" gives "a\b", and both a bare name
    // and "\config.json" give an empty string.
    return std::u16string(path.substr(0, start == 0 ? 0 : start - 1));
}

// Length of the part of `path` that names no folder to create: "\\srv\share\"
// (also "\\?\C:\"), "C:\", "C:" or a leading separator.
static size_t root_length(std::u16string_view path) {
    size_t n = 0;
    // In "\\srv\share\x", the server scan stops at index 5, the step past its backslash gives 6,
    // the share scan reaches 11, and the final separator check makes it 12. For "\\?\C:\" the
    // result is 7.
    if (path.size() >= 2 && is_separator(path[0]) && is_separator(path[1])) {
        n = 2;
        for (int part = 0; part < 2; ++part) {  // server, then share
            while (n < path.size() && !is_separator(path[n])) ++n;
            if (part == 0 && n < path.size()) ++n;
        }
    } else if (path.size() >= 2 && is_bare_drive(path.substr(0, 2))) {
        n = 2;
    }
    if (n < path.size() && is_separator(path[n])) ++n;
    return n;
}

// Start of the last name in `path` that no later ".." cancels, or nullopt.
static std::optional<size_t> last_name_start(std::u16string_view path) {
    const size_t root = root_length(path);
    size_t end = path.size();
    unsigned cancelled = 0;
    // Names are read right to left: each ".." adds one to `cancelled` and each real name uses one
    // up. So "a\b\.." returns 0, the start of "a", and "a\.." returns nullopt.
    while (end > root) {
        if (is_separator(path[end - 1])) {
            --end;
            continue;
        }
        size_t start = end;
        while (start > root && !is_separator(path[start - 1])) --start;
        const std::u16string_view name = path.substr(start, end - start);
        if (name == u"..") {
            ++cancelled;
        } else if (name != u".") {
            if (cancelled == 0) return start;
            --cancelled;
        }
        // The next pass skips the separators left before `start`.
        end = start;
    }
    return std::nullopt;
}

std::optional<std::u16string> parent_folder(std::u16string_view folder) {
    const std::optional<size_t> name = last_name_start(folder);
    if (!name) return std::nullopt;
    std::u16string_view parent = folder.substr(0, *name);
    while (!parent.empty() && is_separator(parent.back())) parent.remove_suffix(1);
    // Trimming may remove a root's own backslash, as in "C:\a" to "C:", so the parent is accepted
    // only if it still holds a live name.
    if (!last_name_start(parent)) return std::nullopt;
    return std::u16string(parent);
}

// Splits `path` into its part before the extension's dot and the extension
// (with its dot), both empty-safe.
static std::pair<std::u16string_view, std::u16string_view> split_extension(std::u16string_view path) {
    const size_t dot = path.find_last_of(u'.');
    // A dot that lies in a folder name is no extension, so "a.b\config" keeps its whole text.
    if (dot == std::u16string_view::npos || dot < name_start(path)) return {path, {}};
    return {path.substr(0, dot), path.substr(dot)};
}

std::u16string temp_path_of(std::u16string_view path) {
    // "x\config.json" becomes "x\config.tmp", and a path with no extension just gains ".tmp".
    return std::u16string(split_extension(path).first) + u".tmp";
}

std::u16string set_aside_path_of(std::u16string_view path, unsigned attempt) {
    const auto [stem, extension] = split_extension(path);
    std::u16string out(stem);
    out += u".unreadable";
    // Attempts 0 and 1 both carry no number, and attempt 3 gives "config.unreadable-3.json".
    if (attempt > 1) {
        out += u'-';
        // The digits are ASCII, so widening each char gives the same digit in UTF-16.
        for (const char c : std::to_string(attempt)) out += static_cast<char16_t>(c);
    }
    out += extension;
    return out;
}

void settle_loaded_config(AppConfig& config) {
    // This has to run before the clamp of `active`, since size() - 1 on an empty list would wrap
    // to the largest value.
    if (config.profiles.empty()) config.profiles = default_config().profiles;
    for (Profile& p : config.profiles) clamp_crosshair(p.crosshair);
    // For example, `active` 7 with three profiles becomes 2.
    config.active = std::min<uint64_t>(config.active, config.profiles.size() - 1);
}

}  // namespace velkor
