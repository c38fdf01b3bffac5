// The preview: its cache, its texture's life and its exact drawn size.
#include <gtest/gtest.h>

#include "render/render.h"
#include "test_support.h"
#include "ui/colors.h"
#include "ui/preview.h"
#include "ui_driver.h"

namespace velkor::test {
namespace {

// Checked at one and two pixels per point. The 31-pixel image is drawn at six physical pixels per
// image pixel in both cases, so it stays 31 x 6 = 186 pixels on screen.
TEST(Preview, ShowsTheActiveCrosshairAtZoomSixOnDark) {
    for (float ppp : {1.0f, 2.0f}) {
        SCOPED_TRACE(ppp);
        SettingsApp app = make_app();
        UiDriver ui(app, ImVec2(1100, 1500), ppp);
        ui.frames(2);

        // Two frames upload just once: the cache keeps the first render while the crosshair is
        // unchanged.
        ASSERT_EQ(ui.shell.uploads.size(), 1u);
        const CrosshairImage expected = render_crosshair(active(app));
        EXPECT_EQ(ui.shell.uploads[0].width, 31);
        EXPECT_EQ(ui.shell.uploads[0].rgba, expected.rgba);
        ASSERT_TRUE(app.preview_cache);
        EXPECT_EQ(app.preview_cache->side, 31u);

        const auto images = ui.images();
        ASSERT_EQ(images.size(), 1u);
        const ImRect r = images[0].rect;
        // 6 x 6 physical pixels per image pixel whatever the pixels per point,
        // on whole pixels.
        EXPECT_EQ(r.GetWidth(), 186);
        EXPECT_EQ(r.GetHeight(), 186);
        EXPECT_EQ(r.Min.x, std::round(r.Min.x));
        EXPECT_EQ(r.Min.y, std::round(r.Min.y));
        // Centred in the square, whose clip it carries.
        const ImVec4 clip = images[0].clip;
        EXPECT_NEAR((clip.x + clip.z) / 2, r.GetCenter().x, 0.5f);
        EXPECT_NEAR((clip.y + clip.w) / 2, r.GetCenter().y, 0.5f);
        // The clip is a square of at least 120 points, filled with the first background colour.
        const float square = clip.z - clip.x;
        EXPECT_EQ(clip.w - clip.y, square);
        EXPECT_GE(square, 120 * ppp);
        const auto fills = ui.fill_colors_in(ImRect(clip.x, clip.y, clip.z, clip.w));
        EXPECT_NE(std::find(fills.begin(), fills.end(), to_imu32(PREVIEW_BACKGROUNDS[0].color)), fills.end());
    }
}

// A new upload follows only a change in the crosshair's values; the new texture replaces the old
// one.
TEST(Preview, RendersAgainOnlyWhenTheCrosshairChanged) {
    SettingsApp app = make_app();
    UiDriver ui(app);
    ui.frames(3);
    ASSERT_EQ(ui.shell.uploads.size(), 1u);

    // An offset changes nothing in the image, but the cache compares all values.
    active(app).offset_x = 40;
    ui.frame();
    ASSERT_EQ(ui.shell.uploads.size(), 2u);
    EXPECT_EQ(ui.shell.uploads[1].rgba, ui.shell.uploads[0].rgba);
    EXPECT_EQ(*ui.shell.live_textures, 1);  // the old texture was released

    // A background change repaints the square only.
    ui.click("Light");
    // "Light" is entry 1 of PREVIEW_BACKGROUNDS.
    EXPECT_EQ(app.preview_bg, 1u);
    ui.frame();
    // Changing the background re-renders nothing; the upload count stays at 2.
    EXPECT_EQ(ui.shell.uploads.size(), 2u);
    const ImVec4 clip = ui.images()[0].clip;
    const auto fills = ui.fill_colors_in(ImRect(clip.x, clip.y, clip.z, clip.w));
    EXPECT_NE(std::find(fills.begin(), fills.end(), to_imu32(PREVIEW_BACKGROUNDS[1].color)), fills.end());

    ui.click("Light");  // already selected
    EXPECT_EQ(app.preview_bg, 1u);
}

// Maximum length, gap and circle radius at zoom 12 make the drawn image (side x 12) wider than the
// square. The image keeps its full size and is clipped.
TEST(Preview, LargeImageIsCutAtTheSquare) {
    SettingsApp app = make_app();
    Crosshair& c = active(app);
    c.length = LENGTH_RANGE.max;
    c.gap = GAP_RANGE.max;
    c.circle = true;
    c.circle_radius = CIRCLE_RADIUS_RANGE.max;
    app.preview_zoom = 12;
    UiDriver ui(app);
    ui.frames(2);
    const auto images = ui.images();
    ASSERT_EQ(images.size(), 1u);
    const float size = float(app.preview_cache->side) * 12;
    EXPECT_EQ(images[0].rect.GetWidth(), size);
    EXPECT_LT(images[0].clip.z - images[0].clip.x, size);
}

// Dragging past either end of the slider clamps the zoom to 12 or to 1.
TEST(Preview, ZoomSliderTakesWholeSteps) {
    SettingsApp app = make_app();
    UiDriver ui(app);
    ui.frames(2);
    const auto zoom = ui.slider("Zoom");
    ASSERT_TRUE(zoom);
    ui.drag(zoom->center(), ImVec2(zoom->rect.Max.x + 40, zoom->center().y));
    EXPECT_EQ(app.preview_zoom, 12.0f);
    ui.drag(ImVec2(zoom->rect.Max.x - 2, zoom->center().y), ImVec2(zoom->rect.Min.x - 40, zoom->center().y));
    EXPECT_EQ(app.preview_zoom, 1.0f);
    ui.frame();
    // At zoom 1 the image is drawn at its rendered side.
    EXPECT_EQ(ui.images()[0].rect.GetWidth(), float(app.preview_cache->side));
}

}  // namespace
}  // namespace velkor::test
