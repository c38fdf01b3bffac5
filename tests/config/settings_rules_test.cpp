/*
 * Checks the pure rules behind the settings file's location and the normalising of a freshly
 * loaded configuration. config_path_for builds the settings path from an optional roaming folder,
 * and folder_of, temp_path_of and set_aside_path_of derive sibling paths from that result.
 * parent_folder walks up one folder by text alone, and settle_loaded_config repairs an AppConfig
 * in place after loading. Every case compares whole values, so a single changed separator or clamp
 * limit fails a case.
 */
#include "config/settings_rules.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

TEST(SettingsPath, JoinsByWindowsRules) {
    // The cases cover each way of joining. No folder gives a path under ".\\". An empty folder
    // gives a bare relative path. A trailing "\\" or "/" is not doubled, and a drive such as "C:"
    // is joined with no separator. Everything else, including odd text, gets exactly one "\\".
    const struct {
        std::optional<std::u16string_view> appdata;
        std::u16string_view path;
    } cases[] = {
        {std::nullopt, u".\\VelkorCrosshair\\config.json"},
        {u"", u"VelkorCrosshair\\config.json"},
        {u"C:\\Users\\ana\\AppData\\Roaming", u"C:\\Users\\ana\\AppData\\Roaming\\VelkorCrosshair\\config.json"},
        {u"C:\\Roaming\\", u"C:\\Roaming\\VelkorCrosshair\\config.json"},
        {u"D:/roam/", u"D:/roam/VelkorCrosshair\\config.json"},
        {u"C:", u"C:VelkorCrosshair\\config.json"},
        {u"z:", u"z:VelkorCrosshair\\config.json"},
        {u"\\\\server\\share", u"\\\\server\\share\\VelkorCrosshair\\config.json"},
        {u" spaced ", u" spaced \\VelkorCrosshair\\config.json"},  // used unchanged
        {u"C:\\\xD800x", u"C:\\\xD800x\\VelkorCrosshair\\config.json"},      // even a lone surrogate
    };
    for (const auto& tc : cases) EXPECT_TRUE(config_path_for(tc.appdata) == tc.path);
    EXPECT_TRUE(join_path(u"1:", u"x") == u"1:\\x");  // only a letter makes a drive
}

// set_aside_path_of adds no number for 1 and "-n" for n of 2 or more. The temporary name swaps the
// last extension for ".tmp", or appends it when the file name has none. A path with no separator
// has an empty folder.
TEST(SettingsPath, FilesBesideTheSettingsFile) {
    const std::u16string path = u"C:\\R\\VelkorCrosshair\\config.json";
    EXPECT_TRUE(folder_of(path) == u"C:\\R\\VelkorCrosshair");
    EXPECT_TRUE(temp_path_of(path) == u"C:\\R\\VelkorCrosshair\\config.tmp");
    EXPECT_TRUE(set_aside_path_of(path, 1) == u"C:\\R\\VelkorCrosshair\\config.unreadable.json");
    EXPECT_TRUE(set_aside_path_of(path, 2) == u"C:\\R\\VelkorCrosshair\\config.unreadable-2.json");
    EXPECT_TRUE(set_aside_path_of(path, 123) == u"C:\\R\\VelkorCrosshair\\config.unreadable-123.json");
    EXPECT_TRUE(temp_path_of(u"a.b\\config") == u"a.b\\config.tmp");  // a dot in a folder is no extension
    EXPECT_TRUE(folder_of(u"config.json").empty());
}

// parent_folder removes the last name lexically, trimming repeated separators such as "//". It
// returns nullopt whenever the parent would be a root, a drive, a UNC share, the current folder or
// a "..", because none of these can be missing.
TEST(SettingsPath, ParentFolderAsWindowsResolvesIt) {
    const struct {
        std::u16string_view folder;
        std::optional<std::u16string> parent;
    } cases[] = {
        {u"C:\\a\\b", u"C:\\a"},
        {u"D:/roam//VelkorCrosshair", u"D:/roam"},
        {u"C:a\\b", u"C:a"},
        {u"\\a\\b", u"\\a"},
        {u"a\\b", u"a"},
        {u"..\\a\\b", u"..\\a"},
        {u"\\\\srv\\share\\x\\y", u"\\\\srv\\share\\x"},
        {u"\\\\?\\C:\\a\\b", u"\\\\?\\C:\\a"},
        // Nothing above that could be missing: a root, a drive's or the current folder.
        {u"C:\\a", std::nullopt},
        {u"C:\\", std::nullopt},
        {u"C:a", std::nullopt},
        {u"\\a", std::nullopt},
        {u"VelkorCrosshair", std::nullopt},
        {u".\\VelkorCrosshair", std::nullopt},
        {u"..\\a", std::nullopt},
        {u"\\\\srv\\share\\x", std::nullopt},
        {u"", std::nullopt},
        // A ".." cancels the name before it: the walk up never names that folder.
        {u"C:\\R\\a\\..\\b", u"C:\\R\\a\\.."},
        {u"C:\\R\\m\\n\\x\\..", u"C:\\R\\m"},
        {u"C:\\R\\x\\..\\..\\b\\c", u"C:\\R\\x\\..\\..\\b"},
        {u"C:\\R\\x\\..\\..\\b", std::nullopt},
        {u"R\\a\\..", std::nullopt},
        {u"C:\\a\\.\\b\\.", u"C:\\a\\."},
    };
    // The index is streamed so a failing row can be found in the table.
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_TRUE(parent_folder(cases[i].folder) == cases[i].parent) << i;
}

// An empty profile list is replaced by the default profiles with the default active index. The
// hotkey is carried over unchanged, so the result equals default_config() except for hotkey_vk.
TEST(SettleLoadedConfig, EmptyListActiveAndClamping) {
    AppConfig empty = default_config();
    empty.profiles.clear();
    empty.hotkey_vk = 0x41;
    empty.active = 3;
    settle_loaded_config(empty);
    AppConfig expected = default_config();
    expected.hotkey_vk = 0x41;
    EXPECT_EQ(empty, expected);

    // With two profiles, an active index of 7 drops to the last index, 1. Thickness 50 is clamped
    // to 20 and offset_x -9999 to -500. The monitor index and a zero hotkey are left as they are.
    AppConfig two = default_config();
    two.profiles.push_back(Profile{"B", Crosshair{}});
    two.profiles[1].crosshair.thickness = 50;
    two.profiles[0].crosshair.offset_x = -9999;
    two.active = 7;
    two.monitor = 9;
    two.hotkey_vk = 0;
    settle_loaded_config(two);
    EXPECT_EQ(two.active, 1u);
    EXPECT_EQ(two.profiles[1].crosshair.thickness, 20);
    EXPECT_EQ(two.profiles[0].crosshair.offset_x, -500);
    EXPECT_EQ(two.monitor, 9u);
    EXPECT_EQ(two.hotkey_vk, 0u);

    // An active index already in range survives a second settle untouched.
    two.active = 1;
    settle_loaded_config(two);
    EXPECT_EQ(two.active, 1u);
}

}  // namespace
}  // namespace velkor
