#include "ui/profiles.h"

#include "ui/widgets.h"

namespace velkor {

void profiles_panel(const UiFrame&, SettingsApp&) { heading("Profiles"); }

}  // namespace velkor
