// The profiles panel: list, New / Copy / Delete, presets and share codes.
#include <gtest/gtest.h>

#include "config/share_code.h"
#include "test_support.h"
#include "ui/presets.h"
#include "ui_driver.h"

namespace velkor::test {
namespace {

// Builds a config with one profile per name, in order. Each profile has the default crosshair
// except length 1, 2, 3 and so on, so equality checks can tell them apart. The active index is
// stored as given.
AppConfig config_with(std::initializer_list<const char*> names, uint64_t active_index) {
    AppConfig config = default_config();
    config.profiles.clear();
    int n = 0;
    for (const char* name : names) {
        Profile p{name, Crosshair{}};
        p.crosshair.length = ++n;  // tells the profiles apart
        config.profiles.push_back(p);
    }
    config.active = active_index;
    return config;
}

// The profile names in list order, for comparing a whole list at once.
std::vector<std::string> names(const AppConfig& config) {
    std::vector<std::string> out;
    for (const Profile& p : config.profiles) out.push_back(p.name);
    return out;
}

// With a single profile, Delete leaves the list and selection as they were.
TEST(Profiles, DeleteNeedsTwoProfiles) {
    SettingsApp app = make_app();
    UiDriver ui(app);
    ui.frames(2);
    ui.click("Delete");
    EXPECT_EQ(app.config.profiles.size(), 1u);
    EXPECT_EQ(app.config.active, 0u);
}

// Deleting B (index 1) leaves C at index 1 selected. Deleting the last profile, C, selects the new
// last one, index 1. Deleting the first leaves index 0, now B.
TEST(Profiles, DeleteSelectsTheFollowingOrNewLastProfile) {
    struct Case {
        uint64_t active;
        std::vector<std::string> left;
        uint64_t now_active;
    };
    const Case cases[] = {{1, {"A", "C"}, 1}, {2, {"A", "B"}, 1}, {0, {"B", "C"}, 0}};
    for (const Case& k : cases) {
        SettingsApp app = make_app(config_with({"A", "B", "C"}, k.active));
        UiDriver ui(app);
        ui.frames(2);
        ui.click("Delete");
        EXPECT_EQ(names(app.config), k.left);
        EXPECT_EQ(app.config.active, k.now_active);
    }
}

// A new profile is named "Crosshair N", where N is the list's size after adding. A fourth profile
// is "Crosshair 4" even when that name is taken. It gets the default crosshair and becomes active.
TEST(Profiles, NewNumbersByCountAndSelects) {
    SettingsApp app = make_app(config_with({"A", "Crosshair 4", "C"}, 0));
    UiDriver ui(app);
    ui.frames(2);
    ui.click("New");
    EXPECT_EQ(names(app.config), (std::vector<std::string>{"A", "Crosshair 4", "C", "Crosshair 4"}));
    EXPECT_EQ(app.config.active, 3u);
    EXPECT_EQ(app.config.profiles[3].crosshair, Crosshair{});

    // Each Delete removes the active profile, leaving two. The next New makes the third, named
    // "Crosshair 3".
    ui.click("Delete");
    ui.click("Delete");
    ui.click("New");
    EXPECT_EQ(app.config.profiles.back().name, "Crosshair 3");
}

// Copy appends a duplicate of the active profile with " copy" added to its name and selects it.
// The second Copy therefore copies the copy.
TEST(Profiles, CopyAppendsCopyToTheName) {
    SettingsApp app = make_app();
    active(app).gap = 9;
    UiDriver ui(app);
    ui.frames(2);
    ui.click("Copy");
    ui.click("Copy");
    EXPECT_EQ(names(app.config), (std::vector<std::string>{"My crosshair", "My crosshair copy", "My crosshair copy copy"}));
    EXPECT_EQ(app.config.active, 2u);
    EXPECT_EQ(app.config.profiles[2].crosshair, app.config.profiles[0].crosshair);
}

// Clicking a row selects its profile. The name field then edits that profile's name on every
// keystroke, down to empty and with multi-byte text.
TEST(Profiles, ListSelectsAndNameEditsInPlace) {
    SettingsApp app = make_app(config_with({"A", "B", "C"}, 0));
    UiDriver ui(app);
    ui.frames(2);
    ui.click("C");
    EXPECT_EQ(app.config.active, 2u);

    ui.click("##name");
    ui.type_text("!");
    EXPECT_EQ(app.config.profiles[2].name, "C!");
    ui.press_key(ImGuiKey_Backspace);
    ui.press_key(ImGuiKey_Backspace);
    EXPECT_EQ(app.config.profiles[2].name, "");
    ui.type_text("\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(app.config.profiles[2].name, "\xC3\xA9t\xC3\xA9");
}

// A name with a line break, an empty name and a 600-character name each take a single text line's
// height.
TEST(Profiles, EachNameTakesOneRow) {
    SettingsApp app = make_app(config_with({"first\nsecond line", "", "X"}, 0));
    app.config.profiles[2].name = std::string(600, 'W');
    UiDriver ui(app);
    ui.frames(2);
    const auto first = ui.find("first");
    const auto long_name = ui.find(app.config.profiles[2].name);
    ASSERT_TRUE(first && long_name);
    EXPECT_EQ(first->rect.GetHeight(), ImGui::GetTextLineHeight());
    EXPECT_EQ(long_name->rect.GetHeight(), ImGui::GetTextLineHeight());
    // The row is cut at the list's edge; its start is still clickable.
    ui.click_at(ImVec2(long_name->rect.Min.x + 5, long_name->center().y));
    EXPECT_EQ(app.config.active, 2u);
}

// With three profiles, no window whose name contains "profile_list" has any vertical scroll range.
TEST(Profiles, ShortListShowsWithoutScrolling) {
    SettingsApp app = make_app(config_with({"A", "B", "C"}, 0));
    UiDriver ui(app);
    ui.frames(3);
    for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows) {
        if (std::string(w->Name).find("profile_list") != std::string::npos) {
            EXPECT_EQ(w->ScrollMax.y, 0);
        }
    }
}

// With 40 profiles, the list stops growing between 150 and 200 points tall and scrolls instead.
TEST(Profiles, ListScrollsBeyondTwoHundredPoints) {
    AppConfig config = default_config();
    config.profiles.resize(40, config.profiles[0]);
    SettingsApp app = make_app(config);
    UiDriver ui(app);
    ui.frames(3);
    ImGuiWindow* list = nullptr;
    for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
        if (std::string(w->Name).find("profile_list") != std::string::npos) list = w;
    ASSERT_TRUE(list);
    EXPECT_LE(list->Size.y, 200);
    EXPECT_GT(list->Size.y, 150);
    EXPECT_GT(list->ScrollMax.y, 0);
}

// Clicking a preset appends a profile with the preset's name and crosshair and selects it.
// Clicking twice gives two equal profiles.
TEST(Presets, AddedAsNewSelectedProfiles) {
    SettingsApp app = make_app();
    UiDriver ui(app);
    ui.frames(2);
    ui.click("Circle dot");
    ui.click("Circle dot");
    ASSERT_EQ(app.config.profiles.size(), 3u);
    EXPECT_EQ(app.config.profiles[1], app.config.profiles[2]);
    EXPECT_EQ(app.config.profiles[2].name, "Circle dot");
    EXPECT_EQ(app.config.active, 2u);
    EXPECT_EQ(app.config.profiles[2].crosshair, PRESETS[4].crosshair);

    // "Classic green" is what "New" adds, but for the name.
    ui.click("Classic green");
    ui.click("New");
    const size_t n = app.config.profiles.size();
    EXPECT_EQ(app.config.profiles[n - 2].crosshair, app.config.profiles[n - 1].crosshair);
    EXPECT_EQ(app.config.profiles[n - 2].name, "Classic green");
}

// There are seven presets. Each already lies within the clamp ranges, so clamp_crosshair must
// leave it unchanged. The first equals the default crosshair, and every preset has an opaque black
// outline.
TEST(Presets, TableValues) {
    ASSERT_EQ(PRESETS.size(), 7u);
    const char* expected_names[] = {"Classic green", "Small dot", "Cyan cross + dot", "T shape",
                                    "Circle dot",    "Diagonal X", "Big shotgun ring"};
    for (size_t i = 0; i < PRESETS.size(); ++i) {
        EXPECT_STREQ(PRESETS[i].name, expected_names[i]);
        Crosshair clamped = PRESETS[i].crosshair;
        clamp_crosshair(clamped);
        EXPECT_EQ(clamped, PRESETS[i].crosshair) << i;
    }
    EXPECT_EQ(PRESETS[0].crosshair, Crosshair{});
    const Crosshair& small_dot = PRESETS[1].crosshair;
    EXPECT_EQ(small_dot.arms, ArmStyle::Off);
    EXPECT_TRUE(small_dot.dot);
    EXPECT_EQ(small_dot.dot_size, 3);
    EXPECT_EQ(small_dot.dot_color, (Color{255, 255, 255, 255}));
    const Crosshair& cyan = PRESETS[2].crosshair;
    EXPECT_EQ(cyan.length, 5);
    EXPECT_EQ(cyan.gap, 4);
    EXPECT_EQ(cyan.color, (Color{0, 255, 255, 255}));
    EXPECT_EQ(cyan.circle_color, (Color{0, 255, 0, 255}));
    const Crosshair& t_shape = PRESETS[3].crosshair;
    EXPECT_EQ(t_shape.arm_enabled, (std::array<bool, 4>{false, true, true, true}));
    EXPECT_EQ(t_shape.color, (Color{255, 255, 0, 255}));
    const Crosshair& circle_dot = PRESETS[4].crosshair;
    EXPECT_TRUE(circle_dot.dot_round);
    EXPECT_TRUE(circle_dot.circle);
    EXPECT_EQ(circle_dot.circle_radius, 12);
    EXPECT_EQ(circle_dot.circle_color, (Color{255, 0, 80, 255}));
    const Crosshair& diagonal = PRESETS[5].crosshair;
    EXPECT_EQ(diagonal.arms, ArmStyle::Diagonal);
    EXPECT_EQ(diagonal.length, 7);
    EXPECT_EQ(diagonal.color, (Color{255, 60, 60, 255}));
    const Crosshair& ring = PRESETS[6].crosshair;
    EXPECT_EQ(ring.circle_radius, 40);
    EXPECT_EQ(ring.circle_thickness, 2);
    EXPECT_EQ(ring.circle_color, (Color{255, 255, 255, 180}));
    EXPECT_EQ(ring.dot_size, 2);
    for (const Preset& p : PRESETS) {
        EXPECT_TRUE(p.crosshair.outline);
        EXPECT_EQ(p.crosshair.outline_color, (Color{0, 0, 0, 255}));
    }
}

// The import field's surrounding white space is trimmed before decoding. Out-of-range values are
// clamped (thickness 99 becomes 20), while in-range ones such as gap -7 are kept. A successful
// import clears the field and sets the status.
TEST(ShareCode, ImportTrimsAndClamps) {
    Crosshair wide;
    wide.thickness = 99;  // out of range: clamped on import
    wide.gap = -7;
    SettingsApp app = make_app();
    app.import_text = " \t" + encode_share_code(wide) + "\r\n\xE3\x80\x80";
    UiDriver ui(app);
    ui.frames(2);
    ui.click("Import as new profile");
    ASSERT_EQ(app.config.profiles.size(), 2u);
    EXPECT_EQ(app.config.profiles[1].name, "Imported");
    EXPECT_EQ(app.config.active, 1u);
    EXPECT_EQ(app.config.profiles[1].crosshair.thickness, 20);
    EXPECT_EQ(app.config.profiles[1].crosshair.gap, -7);
    EXPECT_EQ(app.import_text, "");
    ASSERT_TRUE(app.status);
    EXPECT_EQ(app.status->text, "Crosshair imported");
}

// For each text that does not decode, the config and the field stay exactly as before, and only
// the status reports the failure.
TEST(ShareCode, InvalidImportChangesNothingButTheStatus) {
    for (const char* text : {"", "hello", "vx1-abc", "VX1-", "VX1-e30="}) {
        SCOPED_TRACE(text);
        SettingsApp app = make_app();
        app.import_text = text;
        const AppConfig before = app.config;
        UiDriver ui(app);
        ui.frames(2);
        ui.click("Import as new profile");
        EXPECT_EQ(app.config, before);
        EXPECT_EQ(app.import_text, text);
        ASSERT_TRUE(app.status);
        EXPECT_EQ(app.status->text, "That is not a valid Velkor Crosshair code");
    }
}

// A crosshair copied as a code, pasted and imported comes back equal in every value.
TEST(ShareCode, CopyPasteImportRoundTrip) {
    SettingsApp app = make_app();
    Crosshair& c = active(app);
    c.arms = ArmStyle::Diagonal;
    c.circle = true;
    c.circle_color = {10, 20, 30, 255};
    c.offset_y = -33;
    const Crosshair original = c;
    UiDriver ui(app);
    ui.frames(2);

    ui.click("Copy code of this crosshair");
    EXPECT_EQ(ui.clipboard, encode_share_code(original));
    ASSERT_TRUE(app.status);
    EXPECT_EQ(app.status->text, "Share code copied to clipboard");

    // The pasted text is trimmed before it fills the field.
    ui.shell.clipboard_text = "  " + ui.clipboard + "\r\n";
    ui.click("Paste");
    EXPECT_EQ(app.import_text, ui.clipboard);
    EXPECT_EQ(app.config.profiles.size(), 1u);  // pasting imports nothing

    ui.click("Import as new profile");
    ASSERT_EQ(app.config.profiles.size(), 2u);
    EXPECT_EQ(app.config.profiles[1].crosshair, original);
    EXPECT_EQ(app.config.profiles[1].name, "Imported");
}

// A paste with no clipboard text keeps the field as typed. Clipboard text that is white space
// only, or empty, clears the field.
TEST(ShareCode, PasteOfNothingKeepsTheFieldWhiteSpaceOrEmptyTextEmptiesIt) {
    SettingsApp app = make_app();
    app.import_text = "typed";
    UiDriver ui(app);
    ui.frames(2);
    ui.shell.clipboard_text = std::nullopt;  // clipboard closed or without text
    ui.click("Paste");
    EXPECT_EQ(app.import_text, "typed");
    ui.shell.clipboard_text = " \n\t\xC2\xA0";
    ui.click("Paste");
    EXPECT_EQ(app.import_text, "");
    app.import_text = "typed";
    ui.shell.clipboard_text = "";
    ui.click("Paste");
    EXPECT_EQ(app.import_text, "");
}

}  // namespace
}  // namespace velkor::test
