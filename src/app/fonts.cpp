// Font look-up by role; see fonts.h.
#include "app/fonts.h"

#include <imgui.h>

namespace velkor {

ImFont* app_font(FontRole role) {
    const ImVector<ImFont*>& fonts = ImGui::GetIO().Fonts->Fonts;
    const int index = static_cast<int>(role);
    if (index < fonts.Size) return fonts[index];
    return fonts.Size > 0 ? fonts[0] : nullptr;
}

}  // namespace velkor
