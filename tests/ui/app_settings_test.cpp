// The App settings section: hotkey and monitor pickers, switches and note.
#include <gtest/gtest.h>

#include "test_support.h"
#include "ui/hotkeys.h"
#include "ui_driver.h"

namespace velkor::test {
namespace {

// Drives the App settings section through the headless UiDriver, covering hotkey names, the hotkey
// and monitor combo boxes, and the three switches followed by the rules note. Items are found by
// label and compared by their order field and their rects. A choice counts as selected when a fill
// of the Header colour lies within its rect. Each test builds a fresh app and runs two frames
// before looking up items.
constexpr const char* KEEP_RUNNING =
    "Closing this window keeps the crosshair running (start VelkorCrosshair.exe again to reopen settings)";
constexpr const char* CENTER_ON_WINDOW = "Center on the game window instead of the monitor (for windowed games)";
constexpr const char* HIDE_FROM_CAPTURE = "Hide crosshair from recordings and screenshots (OBS, Snipping Tool)";
constexpr const char* RULES_NOTE =
    "Some games, leagues and tournaments don't allow crosshair overlays in their rules, even though the overlay "
    "never touches the game. Check a game's rules before you use it there.";

// ImGui fills a selected choice with the Header colour. open moves the mouse away so that the
// hovered fill is not drawn.
bool highlighted(const UiDriver& ui, const Item& item) {
    const auto fills = ui.fill_colors_in(item.rect);
    return std::find(fills.begin(), fills.end(), ImGui::GetColorU32(ImGuiCol_Header)) != fills.end();
}

// Combo boxes report no label: each is the item after its row's label.
void open(UiDriver& ui, const char* row_label) {
    ui.click_item(*ui.after(row_label));
    ui.move_mouse(ImVec2(1, 1));  // away, so no choice shows as hovered
}

TEST(HotkeyNames, KnownAndUnknownCodes) {
    EXPECT_STREQ(hotkey_key_name(0x77), "F8");
    EXPECT_STREQ(hotkey_key_name(0x6B), "Numpad +");
    EXPECT_STREQ(hotkey_key_name(0x13), "Pause");
    // Codes outside the list, and 0, fall back to the name F8.
    EXPECT_STREQ(hotkey_key_name(0x41), "F8");
    EXPECT_STREQ(hotkey_key_name(0), "F8");
}

TEST(AppSettings, HotkeyPickerListsTheKeysAndSetsTheCode) {
    SettingsApp app = make_app();
    app.config.hotkey_vk = 0x41;  // from a hand-edited file
    UiDriver ui(app);
    ui.frames(2);
    open(ui, "Show / hide hotkey");
    size_t previous = 0;
    // Every listed key must appear, in list order, with none selected, since the stored code is
    // not in the list.
    for (const HotkeyKey& key : HOTKEY_KEYS) {
        const auto choice = ui.find(key.name);
        ASSERT_TRUE(choice) << key.name;
        EXPECT_GT(choice->order, previous);
        previous = choice->order;
        EXPECT_FALSE(highlighted(ui, *choice)) << key.name;
    }
    ui.click("Insert");
    EXPECT_EQ(app.config.hotkey_vk, 0x2Du);

    // Reopened, the combo shows the choice just made as selected.
    open(ui, "Show / hide hotkey");
    EXPECT_TRUE(highlighted(ui, *ui.find("Insert")));
    EXPECT_FALSE(highlighted(ui, *ui.find("F8")));
    ui.click("F8");
    EXPECT_EQ(app.config.hotkey_vk, 0x77u);
}

TEST(AppSettings, MonitorPicker) {
    SettingsApp app = make_app();
    app.shared->monitors = {{"DISPLAY2 (2560x1440)", 0, 0, 2560, 1440, true},
                            {"DISPLAY1 (1920x1080)", -1920, 0, 0, 1080, false}};
    // An index past the end of the list selects no choice.
    app.config.monitor = 5;
    UiDriver ui(app);
    ui.frames(2);
    open(ui, "Monitor");
    // Only the monitor marked main gets the suffix, and the list order is kept.
    const auto main = ui.find("DISPLAY2 (2560x1440) - main");
    const auto other = ui.find("DISPLAY1 (1920x1080)");
    ASSERT_TRUE(main && other);
    EXPECT_LT(main->order, other->order);
    EXPECT_FALSE(highlighted(ui, *main));
    EXPECT_FALSE(highlighted(ui, *other));
    EXPECT_FALSE(ui.has("DISPLAY1 (1920x1080) - main"));
    ui.click("DISPLAY2 (2560x1440) - main");
    // The stored value is the index in the list, not a name.
    EXPECT_EQ(app.config.monitor, 0u);

    open(ui, "Monitor");
    EXPECT_TRUE(highlighted(ui, *ui.find("DISPLAY2 (2560x1440) - main")));
    ui.click("DISPLAY1 (1920x1080)");
    EXPECT_EQ(app.config.monitor, 1u);
}

TEST(AppSettings, EmptyMonitorListHasNoChoices) {
    SettingsApp app = make_app();
    UiDriver ui(app);
    ui.frames(2);
    const size_t before = ui.items().size();
    open(ui, "Monitor");
    EXPECT_EQ(app.config.monitor, 0u);
    EXPECT_GT(ui.items().size(), before);  // the popup window itself
    for (const Item& item : ui.items()) EXPECT_EQ(item.label.find("DISPLAY"), std::string::npos);
}

TEST(AppSettings, SwitchesInOrderThenTheNote) {
    SettingsApp app = make_app();
    UiDriver ui(app);
    ui.frames(2);
    const auto monitor = ui.after("Monitor");
    const auto keep = ui.find(KEEP_RUNNING);
    const auto center = ui.find(CENTER_ON_WINDOW);
    const auto hide = ui.find(HIDE_FROM_CAPTURE);
    const auto note = ui.find(RULES_NOTE);
    ASSERT_TRUE(monitor && keep && center && hide && note);
    EXPECT_LT(monitor->order, keep->order);
    EXPECT_LT(keep->order, center->order);
    EXPECT_LT(center->order, hide->order);
    EXPECT_LT(hide->order, note->order);
    // The note needs at least 6 pixels of space above it and must be drawn in the disabled text
    // colour and no other.
    EXPECT_GE(note->rect.Min.y - hide->rect.Max.y, 6);
    EXPECT_EQ(ui.text_colors_in(note->rect), std::vector<ImU32>{ImGui::GetColorU32(ImGuiCol_TextDisabled)});

    // The box is the item before its text.
    EXPECT_TRUE(ui.items()[keep->order - 1].checked());
    // keep_running starts on. Clicking the label toggles it, and so does clicking the box itself.
    ui.click(KEEP_RUNNING);
    EXPECT_FALSE(app.config.keep_running);
    ui.click_item(ui.items()[ui.find(KEEP_RUNNING)->order - 1]);
    EXPECT_TRUE(app.config.keep_running);
    ui.click(KEEP_RUNNING);
    EXPECT_FALSE(app.config.keep_running);
    ui.click(CENTER_ON_WINDOW);
    EXPECT_TRUE(app.config.center_on_window);
    ui.click(HIDE_FROM_CAPTURE);
    EXPECT_TRUE(app.config.hide_from_capture);
}

}  // namespace
}  // namespace velkor::test
