#include "ui/sections.h"

#include "ui/widgets.h"

namespace velkor {

void settings_sections(const UiFrame&, SettingsApp&) {}

}  // namespace velkor
