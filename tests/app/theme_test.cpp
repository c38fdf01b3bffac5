// The dark look with the program's selection fill.
#include "app/theme.h"

#include <gtest/gtest.h>
#include <imgui.h>

namespace velkor {
namespace {

bool same(const ImVec4& a, const ImVec4& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

TEST(Theme, DarkStyleWithTheSelectionFill) {
    ImGuiStyle dark;
    ImGui::StyleColorsDark(&dark);
    ImGuiStyle style;
    ImGui::StyleColorsLight(&style);
    style.FrameRounding = 3.0f;
    // Starting from the light colours and a custom rounding shows that apply_theme replaces every
    // colour and leaves size fields alone.
    apply_theme(style);

    const ImVec4 fill(0.0f, 120 / 255.0f, 50 / 255.0f, 1.0f);
    // same() compares exactly, so apply_theme must give these floats bit for bit.
    EXPECT_TRUE(same(style.Colors[ImGuiCol_Header], fill));
    EXPECT_TRUE(same(style.Colors[ImGuiCol_TextSelectedBg], fill));
    // Every colour except the two selection ones must equal the stock dark one.
    for (int i = 0; i < ImGuiCol_COUNT; ++i) {
        if (i == ImGuiCol_Header || i == ImGuiCol_TextSelectedBg) continue;
        EXPECT_TRUE(same(style.Colors[i], dark.Colors[i])) << ImGui::GetStyleColorName(i);
    }
    EXPECT_EQ(style.FrameRounding, 3.0f) << "sizes are not the theme's business";
}

}  // namespace
}  // namespace velkor
