// The five panels: where they sit, their fixed sizes and the right panel's
// drag; the top bar and the status line.
#include <gtest/gtest.h>

#include "test_support.h"
#include "ui/colors.h"
#include "ui/status.h"
#include "ui_driver.h"

namespace velkor::test {
namespace {

// Looks up an ImGui window by the "##" name its panel was created with. It returns null when no
// such window exists, so a test runs frames first and asserts before dereferencing.
ImGuiWindow* panel(const char* id) { return ImGui::FindWindowByName(id); }

// Runs once at one and once at two pixels per point on a 1000 x 700 point window, so every
// expected extent is points times ppp. At ppp 2, for example, the top bar must span 2000 and the
// left panel 460.
TEST(Layout, PanelsTileTheWindow) {
    for (float ppp : {1.0f, 2.0f}) {
        SCOPED_TRACE(ppp);
        SettingsApp app = make_app();
        UiDriver ui(app, ImVec2(1000, 700), ppp);
        // Several frames let the panels take their settled positions and sizes before they are
        // read.
        ui.frames(3);
        ImGuiWindow* top = panel("##velkor_top_panel");
        ImGuiWindow* bottom = panel("##velkor_bottom_panel");
        ImGuiWindow* left = panel("##velkor_left_panel");
        ImGuiWindow* right = panel("##velkor_right_panel");
        ImGuiWindow* central = panel("##velkor_central_panel");
        // All five must exist, since every check below dereferences them.
        ASSERT_TRUE(top && bottom && left && right && central);

        EXPECT_EQ(top->Pos.y, 0);
        EXPECT_EQ(top->Size.x, 1000 * ppp);
        EXPECT_GE(top->Size.y, 30 * ppp);  // the on/off button's height at least
        EXPECT_EQ(bottom->Pos.y + bottom->Size.y, 700 * ppp);
        EXPECT_GE(bottom->Size.y, 20 * ppp);
        EXPECT_EQ(left->Pos.x, 0);
        // The left panel starts right below the top bar and fills the height left between the top
        // and bottom bars.
        EXPECT_EQ(left->Pos.y, top->Size.y);
        EXPECT_EQ(left->Size.x, 230 * ppp);
        EXPECT_EQ(left->Size.y, 700 * ppp - top->Size.y - bottom->Size.y);
        EXPECT_EQ(right->Size.x, 320 * ppp);
        // The right panel sits flush against the window's right edge whatever its width.
        EXPECT_EQ(right->Pos.x + right->Size.x, 1000 * ppp);
        EXPECT_EQ(central->Pos.x, 230 * ppp);
        // The central column gets the width the fixed side panels leave: 1000 - 230 - 320 = 450
        // points, or 900 at ppp 2.
        EXPECT_EQ(central->Size.x, (1000 - 230 - 320) * ppp);
        EXPECT_EQ(central->WindowPadding.x, 8 * ppp);
        EXPECT_EQ(central->WindowPadding.y, 8 * ppp);
    }
}

// Every widget and label ends inside its section frame (in the central
// column) or its panel, from the start size down to the minimum, at one, one
// and a half and two pixels per point, and with the preview panel dragged to
// its narrowest.
TEST(Layout, EverythingFitsItsFrameOrPanel) {
    // One layout run: the window size in points, the pixels per point, and whether the preview
    // panel is dragged to its minimum first.
    struct Case {
        ImVec2 size;
        float ppp;
        bool narrowest_preview;
    } cases[] = {
        {{980, 640}, 1.0f, false}, {{980, 640}, 1.5f, false}, {{980, 640}, 2.0f, false},
        {{760, 480}, 1.0f, false}, {{760, 480}, 1.5f, false}, {{760, 480}, 2.0f, false},
        {{760, 480}, 1.0f, true},  {{760, 480}, 1.5f, true},
    };
    // One config serves every case. Its dot, circle and thick lines turn on extra widgets, so more
    // rows are checked for overflow.
    AppConfig config = default_config();
    Crosshair& c = config.profiles[0].crosshair;
    c.dot = c.circle = true;
    c.thickness = 3;  // shows the note
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.size.x << " x " << k.size.y << " points at " << k.ppp
                                          << (k.narrowest_preview ? ", narrowest preview" : ""));
        SettingsApp app = make_app(config);
        // Long texts and the unregistered hotkey widen the lines most likely to overflow their
        // panel.
        app.shared->placement_text = "Center: 960, 540 (game window 1921 x 1081) - odd size, center rounded";
        app.shared->monitors = {{"\\\\.\\DISPLAY1 (1920x1080)", 0, 0, 1920, 1080, true}};
        app.shared->hotkey_registered = false;  // the longer top bar text
        UiDriver ui(app, k.size, k.ppp);
        ui.frames(3);
        if (k.narrowest_preview) {
            ImGuiWindow* right = panel("##velkor_right_panel");
            const float y = right->Pos.y + 100 * k.ppp;
            // Drags from 2 pixels inside the right panel's left edge to 1 pixel short of the
            // window's right edge. That asks for a width far below the minimum, so the panel must
            // stop at 96 points.
            ui.drag(ImVec2(right->Pos.x + 2, y), ImVec2(k.size.x * k.ppp - 1, y));
            ui.frames(2);
            ASSERT_EQ(right->Size.x, 96 * k.ppp);
        }
        // Items inside a section frame must end this far (6 points, scaled) before the scroll
        // window's content edge.
        const float frame_margin = 6 * k.ppp;
        // Selectable rows reach half the item spacing past their region, as
        // ImGui draws them.
        const float selectable_reach = ImGui::GetStyle().ItemSpacing.x / 2;
        for (const Item& item : ui.items()) {
            // Windows and their scroll bars register as items too; ImGui's
            // fallback window is never shown.
            ImGuiWindow* w = item.window;
            if (!w || item.id == w->ID || item.id == w->MoveId || item.id == ImGui::GetWindowScrollbarID(w, ImGuiAxis_X) ||
                item.id == ImGui::GetWindowScrollbarID(w, ImGuiAxis_Y) || std::string_view(w->Name) == "Debug##Default")
                continue;
            // Only windows whose name contains "settings_scroll" hold section frames, so only they
            // get the margin.
            const bool in_frame = std::string_view(w->Name).find("settings_scroll") != std::string_view::npos;
            // At 1.5 pixels per point, for example, a framed item must end 9 pixels before the
            // content edge; items in a panel may reach the edge itself.
            const float edge = w->ContentRegionRect.Max.x - (in_frame ? frame_margin : 0);
            EXPECT_LE(item.rect.Max.x, edge + selectable_reach)
                << "\"" << item.label << "\" in " << w->Name << " ends at " << item.rect.Max.x;
        }
    }
}

// At 300 points wide, the left panel's 230 plus the right minimum of 96 already exceed the window.
// The left panel still keeps its width, and the central column is only checked not to go negative.
TEST(Layout, NarrowWindowKeepsTheLeftPanelAndTheRightMinimum) {
    SettingsApp app = make_app();
    UiDriver ui(app, ImVec2(300, 400));
    ui.frames(3);
    EXPECT_EQ(panel("##velkor_left_panel")->Size.x, 230);
    EXPECT_EQ(panel("##velkor_right_panel")->Size.x, 96);
    EXPECT_GE(panel("##velkor_central_panel")->Size.x, 0);
}

// Dragging the right panel's left edge sets its width to the distance from the drop point to the
// window's right edge, clamped at the minimum.
TEST(Layout, RightPanelDragsWithinItsRange) {
    SettingsApp app = make_app();
    UiDriver ui(app, ImVec2(1000, 700));
    ui.frames(2);
    ImGuiWindow* right = panel("##velkor_right_panel");
    const float y = right->Pos.y + 100;

    // Dropping at x 500 leaves 1000 - 500 = 500 for the preview and 1000 - 230 - 500 = 270 for the
    // central column.
    ui.drag(ImVec2(right->Pos.x + 2, y), ImVec2(500, y));
    ui.frame();
    EXPECT_EQ(right->Size.x, 500);
    EXPECT_EQ(panel("##velkor_central_panel")->Size.x, 1000 - 230 - 500);

    // Dropping at x 990 would leave 10, below the 96 minimum, so the width clamps to 96 and the
    // left panel does not give way.
    ui.drag(ImVec2(right->Pos.x + 2, y), ImVec2(990, y));
    ui.frame();
    EXPECT_EQ(right->Size.x, 96);
    EXPECT_EQ(panel("##velkor_left_panel")->Size.x, 230);
}

// The on/off button is at least 150 x 30 and filled with the colour of its current state.
TEST(TopBar, ToggleShowsStateBeforeTheClick) {
    SettingsApp app = make_app();
    UiDriver ui(app);
    ui.frames(2);
    const std::optional<Item> on = ui.find("Crosshair: ON");
    ASSERT_TRUE(on);
    EXPECT_GE(on->rect.GetWidth(), 150);
    EXPECT_GE(on->rect.GetHeight(), 30);
    const auto fills = ui.fill_colors_in(on->rect);
    EXPECT_NE(std::find(fills.begin(), fills.end(), to_imu32(TOGGLE_ON_FILL)), fills.end());

    // Press and release arrive on separate frames, as a real click does.
    ui.move_mouse(on->center());
    ImGui::GetIO().AddMouseButtonEvent(0, true);
    ui.frame();
    ImGui::GetIO().AddMouseButtonEvent(0, false);
    ui.frame();
    // The click's frame still drew the old text; the config already changed.
    EXPECT_FALSE(app.config.overlay_on);
    EXPECT_TRUE(ui.has("Crosshair: ON"));
    // Only the frame after the click draws the new label and fill.
    ui.frame();
    const std::optional<Item> off = ui.find("Crosshair: OFF");
    ASSERT_TRUE(off);
    EXPECT_GE(off->rect.GetWidth(), 150);
    EXPECT_GE(off->rect.GetHeight(), 30);
    const auto off_fills = ui.fill_colors_in(off->rect);
    EXPECT_NE(std::find(off_fills.begin(), off_fills.end(), to_imu32(TOGGLE_OFF_FILL)), off_fills.end());
}

// Clicking Quit both marks the app as quitting and sends the shell a close.
TEST(TopBar, QuitSetsQuittingAndCloses) {
    SettingsApp app = make_app();
    UiDriver ui(app);
    ui.frames(2);
    ui.click("Quit app");
    EXPECT_TRUE(app.quitting);
    EXPECT_TRUE(ui.shell.close_sent);
}

// The top bar shows a plain hint while the hotkey is registered and a warning in WARNING_COLOR
// when it is not. Both lines name the key from the config.
TEST(TopBar, HotkeyLineInBothStates) {
    SettingsApp app = make_app();
    UiDriver ui(app);
    ui.frames(2);
    const std::optional<Item> hint = ui.find("Press F8 anywhere (also in game) to show / hide");
    ASSERT_TRUE(hint);
    EXPECT_EQ(ui.text_colors_in(hint->rect), std::vector<ImU32>{ImGui::GetColorU32(ImGuiCol_Text)});

    app.shared->hotkey_registered = false;
    app.config.hotkey_vk = 0x41;  // no row of the picker: shown as F8
    ui.frame();
    const std::optional<Item> warning = ui.find("F8 is already used by another app - pick another hotkey");
    ASSERT_TRUE(warning);
    EXPECT_EQ(ui.text_colors_in(warning->rect), std::vector<ImU32>{to_imu32(WARNING_COLOR)});

    app.shared->hotkey_registered = true;
    // A key the picker lists, whose name then appears in the hint.
    app.config.hotkey_vk = 0x2D;
    ui.frame();
    EXPECT_TRUE(ui.has("Press Insert anywhere (also in game) to show / hide"));
}

// The title is drawn in ACCENT_GREEN and at least 20 tall; the version line uses the disabled text
// colour.
TEST(TopBar, TitleAndVersion) {
    SettingsApp app = make_app();
    UiDriver ui(app);
    ui.frames(2);
    const std::optional<Item> title = ui.find("VELKOR CROSSHAIR");
    ASSERT_TRUE(title);
    EXPECT_EQ(ui.text_colors_in(title->rect), std::vector<ImU32>{to_imu32(ACCENT_GREEN)});
    EXPECT_GE(title->rect.GetHeight(), 20);
    const std::optional<Item> version = ui.find("v0.1.5");
    ASSERT_TRUE(version);
    EXPECT_EQ(ui.text_colors_in(version->rect), std::vector<ImU32>{ImGui::GetColorU32(ImGuiCol_TextDisabled)});
}

// A status message replaces the hint until it is four seconds old. At 3.9 seconds it still shows;
// at exactly 4 it is gone, so a message shows only while its age is under four seconds.
TEST(StatusLine, MessageLivesFourSeconds) {
    SettingsApp app = make_app();
    UiDriver ui(app);
    ui.frames(2);
    EXPECT_TRUE(ui.has(STATUS_HINT));

    const TimePoint t0 = ui.now;
    set_status(app, "Crosshair imported", t0);
    ui.now = t0 + std::chrono::milliseconds(3900);
    ui.frame();
    EXPECT_TRUE(ui.has("Crosshair imported"));
    ui.now = t0 + std::chrono::seconds(4);
    ui.frame();
    EXPECT_FALSE(ui.has("Crosshair imported"));
    EXPECT_TRUE(ui.has(STATUS_HINT));

    // A clock that reads earlier than the message counts as age zero.
    ui.now = t0 - std::chrono::seconds(10);
    ui.frame();
    EXPECT_TRUE(ui.has("Crosshair imported"));

    // A second message replaces the first and starts the four seconds anew.
    set_status(app, "Share code copied to clipboard", t0 + std::chrono::seconds(3));
    ui.now = t0 + std::chrono::milliseconds(6500);
    ui.frame();
    EXPECT_TRUE(ui.has("Share code copied to clipboard"));
}

}  // namespace
}  // namespace velkor::test
