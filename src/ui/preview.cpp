#include "ui/preview.h"

#include "ui/widgets.h"

namespace velkor {

void preview_panel(const UiFrame&, SettingsApp&) {
    heading("Preview");
    weak_label("Exact pixels the overlay draws");
}

}  // namespace velkor
