// The central column: section order, the hiding rules, the colour row's
// conversion and the buttons that copy or reset values.
#include <gtest/gtest.h>

#include "test_support.h"
#include "ui/color_convert.h"
#include "ui/colors.h"
#include "ui_driver.h"

namespace velkor::test {
namespace {

// find compares whole labels, so this text must equal the panel's note word for word, or
// OddThicknessNote finds nothing.
constexpr const char* ODD_NOTE =
    "Odd thickness: 0.5 px right/down of the true center (no app can split a pixel). "
    "Use 2, 4, 6... for a mathematically exact center.";

// Wrapping == in a function lets braced colours such as {255, 0, 80, 200} sit inside EXPECT_TRUE's
// parentheses; passed straight to EXPECT_EQ, their commas would split the macro arguments.
bool same(Color a, Color b) { return a == b; }

// Sweeps every alpha from 0 to 255 against 256 colours whose channels are x, 255 - x and x / 2. It
// checks that one premultiply/unpremultiply round trip is already a fixed point, that alpha always
// survives, and that fully opaque colours come back exactly.
TEST(ColorConvert, RoundTripSettlesInOneStep) {
    for (int a = 0; a < 256; ++a) {
        for (int x = 0; x < 256; ++x) {
            const Color c{uint8_t(x), uint8_t(255 - x), uint8_t(x / 2), uint8_t(a)};
            const Color once = unpremultiply(premultiply(c));
            // ASSERT stops at the first bad pair instead of reporting up to 65536 failures; x and
            // a go into the message so that pair can be found.
            ASSERT_EQ(unpremultiply(premultiply(once)), once) << x << " " << a;
            ASSERT_EQ(once.a, a);
            if (a == 255) {
                ASSERT_EQ(once, c);
            }
        }
    }
}

// The exact results the colour row must reproduce. Case one loses one unit of red at alpha 128.
// Alpha 0 zeroes every channel. At alpha 255, and for this colour at alpha 200, the input comes
// back unchanged.
TEST(ColorConvert, KnownCases) {
    struct Case {
        Color in, out;
    };
    const Case cases[] = {
        {{200, 100, 50, 128}, {199, 100, 50, 128}},
        {{127, 128, 0, 1}, {0, 255, 0, 1}},
        {{255, 0, 80, 0}, {0, 0, 0, 0}},
        {{255, 0, 80, 255}, {255, 0, 80, 255}},
        {{255, 0, 80, 200}, {255, 0, 80, 200}},
    };
    for (const Case& c : cases) EXPECT_EQ(unpremultiply(premultiply(c.in)), c.out);
}

TEST(Sections, OrderAndTitles) {
    SettingsApp app = make_app();
    UiDriver ui(app);
    // Two frames, because a change can move items one frame later, as the driver's click helper
    // notes.
    ui.frames(2);
    size_t previous = 0;
    for (const char* title : {"Lines", "Center dot", "Circle", "Outline", "Position", "App settings"}) {
        SCOPED_TRACE(title);
        const std::optional<Item> item = ui.find(title);
        ASSERT_TRUE(item);
        // previous starts at 0 and the test is strictly greater, so no title may be item 0 and no
        // two titles may share a position.
        EXPECT_GT(ui.order_of(item), previous);
        previous = ui.order_of(item);
        // text_colors_in lists each distinct glyph colour once, so a one-element vector means
        // every glyph inside the title's rectangle uses the accent.
        EXPECT_EQ(ui.text_colors_in(item->rect), std::vector<ImU32>{to_imu32(ACCENT_GREEN)});
    }
}

// Each frame's top border lies 4 points below the bottom border of the one
// before (the frames' inner margin is 6 points).
TEST(Sections, FramesFourPointsApart) {
    // The six titles in order; each pair of neighbours is measured once at 1 and once at 2 pixels
    // per point.
    const char* titles[] = {"Lines", "Center dot", "Circle", "Outline", "Position", "App settings"};
    for (float ppp : {1.0f, 2.0f}) {
        SCOPED_TRACE(ppp);
        SettingsApp app = make_app();
        UiDriver ui(app, ImVec2(1100, 1500), ppp);
        ui.frames(2);
        for (size_t i = 1; i < std::size(titles); ++i) {
            SCOPED_TRACE(titles[i]);
            const std::optional<Item> above = ui.find(titles[i - 1]);
            const std::optional<Item> title = ui.find(titles[i]);
            ASSERT_TRUE(above && title);
            float body_bottom = 0;
            // The section above owns the items from its title up to, but not including, this
            // title; the largest bottom edge among them is where its content ends.
            for (size_t k = above->order; k < title->order; ++k)
                body_bottom = std::max(body_bottom, ui.items()[k].rect.Max.y);
            // Sizes are scaled to pixels, so the 6-point margin and the 4-point gap are multiplied
            // by ppp. At ppp 2 the gap must be exactly 8.
            const float bottom_border = body_bottom + 6 * ppp;
            const float top_border = title->rect.Min.y - 6 * ppp;
            EXPECT_EQ(top_border - bottom_border, 4 * ppp);
        }
    }
}

// ImGui paints a hovered or pressed selectable in its hover colours; a
// selected one keeps the selection fill, an unselected one ImGui's colours.
TEST(Sections, SelectedChoicesKeepTheSelectionFillWhenHoveredOrPressed) {
    SettingsApp app = make_app();
    UiDriver ui(app);
    ui.frames(2);
    const ImU32 fill = ImGui::GetColorU32(ImGuiCol_Header);
    const ImU32 hovered = ImGui::GetColorU32(ImGuiCol_HeaderHovered);
    const ImU32 pressed = ImGui::GetColorU32(ImGuiCol_HeaderActive);
    const auto fills_at = [&](const Item& item) { return ui.fill_colors_in(item.rect); };
    const auto has = [](const std::vector<ImU32>& colors, ImU32 c) {
        return std::find(colors.begin(), colors.end(), c) != colors.end();
    };

    // nth 1 skips the first "Diagonal X" item, so the hover and press colours are checked on an
    // unselected choice.
    const std::optional<Item> other = ui.find("Diagonal X", 1);  // the first is the preset
    ASSERT_TRUE(other);
    ui.move_mouse(other->center());
    EXPECT_TRUE(has(fills_at(*other), hovered));
    ImGui::GetIO().AddMouseButtonEvent(0, true);
    ui.frame();
    EXPECT_TRUE(has(fills_at(*other), pressed));
    // Moving away before the release means the selectable sees no click; the assert below confirms
    // the arms are still Plus.
    ui.move_mouse(ImVec2(1, 1));  // released elsewhere: no click
    ImGui::GetIO().AddMouseButtonEvent(0, false);
    ui.frame();
    ASSERT_EQ(active(app).arms, ArmStyle::Plus);

    // The chosen style, the preview's background and the active profile's row.
    for (const char* selected : {"Cross +", "Dark", "##profile"}) {
        SCOPED_TRACE(selected);
        const std::optional<Item> item = ui.find(selected);
        ASSERT_TRUE(item);
        ui.move_mouse(item->center());
        EXPECT_TRUE(has(fills_at(*item), fill));
        EXPECT_FALSE(has(fills_at(*item), hovered));
        ImGui::GetIO().AddMouseButtonEvent(0, true);
        ui.frame();
        EXPECT_TRUE(has(fills_at(*item), fill));
        EXPECT_FALSE(has(fills_at(*item), pressed));
        ImGui::GetIO().AddMouseButtonEvent(0, false);
        ui.frame();
    }
}

TEST(Sections, SwitchedOffPartsShowOnlyTheirSwitch) {
    SettingsApp app = make_app();
    Crosshair& c = active(app);
    // Every optional part is switched off; length is set to an unusual value so the test can check
    // it survives being hidden.
    c.arms = ArmStyle::Off;
    c.length = 17;
    c.dot = false;
    c.circle = false;
    c.outline = false;
    UiDriver ui(app);
    ui.frames(2);
    for (const char* hidden : {"Show", "Length", "Thickness", "Gap", "Size", "Radius", "Same color as lines"})
        EXPECT_FALSE(ui.has(hidden)) << hidden;
    EXPECT_TRUE(ui.has("Style"));
    EXPECT_TRUE(ui.has("Show center dot"));
    EXPECT_TRUE(ui.has("Show circle"));
    EXPECT_TRUE(ui.has("Outline (easier to see on any background)"));
    // Zero "Color" labels shows that no colour row is drawn in any section while its part is off.
    EXPECT_EQ(ui.find_all("Color").size(), 0u);

    // The rest of the section shows in the frame of the click, values kept.
    ui.click("Cross +");
    EXPECT_EQ(c.arms, ArmStyle::Plus);
    EXPECT_TRUE(ui.has("Show") && ui.has("Length") && ui.has("Gap") && ui.has("Color"));
    // Hiding the rows did not reset the value entered earlier.
    EXPECT_EQ(c.length, 17);

    ui.click("Off");
    EXPECT_FALSE(ui.has("Length"));
}

TEST(Sections, TickingShowCircleShowsItsRowsAndSettlesItsColorThen) {
    SettingsApp app = make_app();
    Crosshair& c = active(app);
    c.circle_color = {200, 100, 50, 128};
    UiDriver ui(app);
    // Three frames with the circle hidden; the assert checks the colour is not converted while its
    // row is not drawn.
    ui.frames(3);
    EXPECT_TRUE(same(c.circle_color, {200, 100, 50, 128}));  // hidden rows are not touched

    ui.click("Show circle");
    EXPECT_TRUE(c.circle);
    EXPECT_TRUE(ui.has("Radius"));
    // The row converts the colour in the same frame as the click, to the round-trip value asserted
    // in KnownCases' first case.
    EXPECT_TRUE(same(c.circle_color, {199, 100, 50, 128}));
    ui.frames(2);
    // Later frames leave it there, because the converted value is already a fixed point.
    EXPECT_TRUE(same(c.circle_color, {199, 100, 50, 128}));
}

TEST(Sections, OddThicknessNote) {
    SettingsApp app = make_app();
    Crosshair& c = active(app);
    UiDriver ui(app);
    for (int t = 1; t <= 20; ++t) {
        c.thickness = t;
        ui.frame();
        const std::optional<Item> note = ui.find(ODD_NOTE);
        // The note shows exactly for odd thicknesses from 1 to 19, and never for even ones.
        EXPECT_EQ(note.has_value(), t % 2 == 1) << t;
        if (note) {
            // The note is the very next item after the Thickness label.
            EXPECT_EQ(ui.order_of(note), ui.order_of(ui.find("Thickness")) + 1);
        }
    }

    // Dragging from 2 to 1 shows the note in the frame of the drag.
    c.thickness = 2;
    ui.frame();
    const std::optional<Item> slider = ui.slider("Thickness");
    ASSERT_TRUE(slider);
    ui.move_mouse(slider->center());
    ImGui::GetIO().AddMouseButtonEvent(0, true);
    ui.frame();
    // The mouse moves 50 points left of the slider while the button is still down; the value ends
    // at 1, as the next line asserts.
    ImGui::GetIO().AddMousePosEvent(slider->rect.Min.x - 50, slider->center().y);
    ui.frame();
    EXPECT_EQ(c.thickness, 1);
    // The note appears in the frame that made the value odd, not one frame later.
    EXPECT_TRUE(ui.has(ODD_NOTE));
    ImGui::GetIO().AddMouseButtonEvent(0, false);
    ui.frame();
}

TEST(Sections, SameTextWidgetsAreToldApartByPlace) {
    SettingsApp app = make_app();
    Crosshair& c = active(app);
    c.circle = true;
    c.thickness = 2;
    c.circle_thickness = 1;
    c.outline_thickness = 1;
    UiDriver ui(app);
    ui.frames(2);
    // Lines, circle and outline each have a Thickness row. The expectations below show that the
    // second one in submission order is the circle's.
    ASSERT_EQ(ui.find_all("Thickness").size(), 3u);
    const std::optional<Item> circle_slider = ui.slider("Thickness", 1);
    ASSERT_TRUE(circle_slider);
    // The drag ends past the slider's right edge, so the circle thickness reaches its range
    // maximum while the other two stay where they were set.
    ui.drag(circle_slider->center(), ImVec2(circle_slider->rect.Max.x + 50, circle_slider->center().y));
    EXPECT_EQ(c.circle_thickness, CIRCLE_THICKNESS_RANGE.max);
    EXPECT_EQ(c.thickness, 2);
    EXPECT_EQ(c.outline_thickness, 1);
}

TEST(Sections, SameColorAsLinesCopiesAllFourBytes) {
    SettingsApp app = make_app();
    Crosshair& c = active(app);
    c.color = {255, 0, 80, 200};
    c.dot = true;
    c.circle = true;
    UiDriver ui(app);
    ui.frames(2);
    // Both the dot and the circle are switched on, so each shows its own copy button, in
    // submission order.
    ASSERT_EQ(ui.find_all("Same color as lines").size(), 2u);
    ui.click("Same color as lines", 0);
    EXPECT_TRUE(same(c.dot_color, {255, 0, 80, 200}));
    // Only the dot, which was clicked, took the line colour; the circle keeps its own until its
    // own button is clicked.
    EXPECT_FALSE(same(c.circle_color, {255, 0, 80, 200}));
    ui.click("Same color as lines", 1);
    EXPECT_TRUE(same(c.circle_color, {255, 0, 80, 200}));
}

TEST(Sections, ColorRowConvertsShownColors) {
    struct Case {
        Color in, out;
    };
    const Case cases[] = {
        {{200, 100, 50, 128}, {199, 100, 50, 128}},
        {{10, 127, 128, 1}, {0, 0, 255, 1}},
        {{255, 0, 0, 0}, {0, 0, 0, 0}},
        {{1, 2, 3, 255}, {1, 2, 3, 255}},
    };
    for (const Case& k : cases) {
        SettingsApp app = make_app();
        active(app).color = k.in;
        UiDriver ui(app);
        ui.frame();
        // No input was given: drawing the row alone converts the colour in the first frame, and
        // the second frame keeps the result.
        EXPECT_TRUE(same(active(app).color, k.out));
        ui.frame();
        EXPECT_TRUE(same(active(app).color, k.out));
    }
}

TEST(Sections, PickerEditIsWrittenBackThroughThePremultipliedForm) {
    SettingsApp app = make_app();
    Crosshair& c = active(app);
    c.color = {200, 100, 50, 255};
    UiDriver ui(app);
    ui.frames(2);
    // The swatch is the item after the Lines section's "Color" label.
    const auto swatch = ui.after("Color");
    ASSERT_TRUE(swatch);
    // Clicking the swatch opens the picker; the extra frame lets its alpha bar be recorded.
    ui.click_item(*swatch);
    ui.frame();
    const auto alpha_bar = ui.find("alpha");
    ASSERT_TRUE(alpha_bar);
    ui.click_at(alpha_bar->center());  // about half opacity
    ASSERT_GT(c.color.a, 0);
    ASSERT_LT(c.color.a, 255);
    // The expected value is the original RGB with the alpha just picked, passed through one round
    // trip. So the edit is stored in its settled form, not as the raw picked colour.
    const Color settled = unpremultiply(premultiply(Color{200, 100, 50, c.color.a}));
    EXPECT_EQ(c.color, settled);
    // Escape closes the picker and keeps the edited colour across later frames.
    ui.press_key(ImGuiKey_Escape);
    ui.frames(2);
    EXPECT_EQ(c.color, settled);
}

TEST(Sections, OpacityToZeroThenBackGivesBlack) {
    SettingsApp app = make_app();
    Crosshair& c = active(app);
    c.color = {255, 0, 0, 255};
    UiDriver ui(app);
    ui.frames(2);
    const std::optional<Item> opacity = ui.slider("Opacity", 0);
    ASSERT_TRUE(opacity);
    const float y = opacity->center().y;

    ui.move_mouse(opacity->center());
    ImGui::GetIO().AddMouseButtonEvent(0, true);
    ui.frame();
    ImGui::GetIO().AddMousePosEvent(opacity->rect.Min.x - 50, y);
    ui.frame();
    // While the slider is held at zero, red is kept, so the colour comes back if the user drags
    // opacity up again without letting go.
    EXPECT_TRUE(same(c.color, {255, 0, 0, 0}));  // red kept in the frame of the drag
    ImGui::GetIO().AddMouseButtonEvent(0, false);
    ui.frame();
    // After the release the colour settles, and at alpha 0 that zeroes every channel.
    EXPECT_TRUE(same(c.color, {0, 0, 0, 0}));

    // The drag starts 2 points inside the left edge and ends past the right edge, giving full
    // opacity. The red was already lost, so the result is opaque black.
    ui.drag(ImVec2(opacity->rect.Min.x + 2, y), ImVec2(opacity->rect.Max.x + 50, y));
    ui.frame();
    EXPECT_TRUE(same(c.color, {0, 0, 0, 255}));
}

TEST(Sections, BackToExactCenterKeepsThePlacementLine) {
    SettingsApp app = make_app();
    // The placement line is read from the shared state; the panel only displays it.
    app.shared->placement_text = "Center: 960, 540 on DISPLAY1 (1920x1080)";
    Crosshair& c = active(app);
    c.offset_x = 12;
    c.offset_y = -7;
    UiDriver ui(app);
    ui.frames(2);
    const std::optional<Item> line = ui.find("Center: 960, 540 on DISPLAY1 (1920x1080)");
    ASSERT_TRUE(line);
    // The placement line is drawn above the offset controls.
    EXPECT_LT(ui.order_of(line), ui.order_of(ui.find("Offset X")));
    ui.click("Back to exact center");
    EXPECT_EQ(c.offset_x, 0);
    EXPECT_EQ(c.offset_y, 0);
    // Resetting the offsets changes neither the shared text nor its display.
    EXPECT_EQ(app.shared->placement_text, "Center: 960, 540 on DISPLAY1 (1920x1080)");
    EXPECT_TRUE(ui.has("Center: 960, 540 on DISPLAY1 (1920x1080)"));
}

TEST(Sections, EmptyPlacementShowsAnEmptyLine) {
    SettingsApp app = make_app();
    UiDriver ui(app);
    ui.frames(2);
    // The item right after the title is the placement line, here empty.
    const size_t title = ui.order_of(ui.find("Position"));
    // An empty placement still takes a place in the list, as an item with an empty label.
    EXPECT_EQ(ui.items()[title + 1].label, "");
    EXPECT_EQ(ui.items()[title + 2].label, "##slider");
    // slider("Offset X") finds the nearest "##slider" before the label, so the slider is submitted
    // just ahead of its text.
    EXPECT_EQ(ui.order_of(ui.slider("Offset X")), title + 2);
}

}  // namespace
}  // namespace velkor::test
