// The dark look; see theme.h.
#include "app/theme.h"

#include <imgui.h>

namespace velkor {

// Scales 0–255 channels to ImGui's 0–1 floats: 120 becomes about 0.47.
static ImVec4 to_imvec4(Color c) {
    return ImVec4(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
}

void apply_theme(ImGuiStyle& style) {
    // Resets all colours first, so only the two set below differ from the stock dark style.
    ImGui::StyleColorsDark(&style);
    style.Colors[ImGuiCol_Header] = to_imvec4(SELECTION_FILL);
    style.Colors[ImGuiCol_TextSelectedBg] = to_imvec4(SELECTION_FILL);
}

}  // namespace velkor
