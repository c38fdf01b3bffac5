/*
 * Records status messages with their time and chooses the status line's text.
 */
#include "ui/status.h"

namespace velkor {

void set_status(SettingsApp& app, std::string_view text, TimePoint now) {
    app.status = Status{std::string(text), now};
}

Clock::duration age_at(TimePoint stamp, TimePoint now) {
    // A stamp after `now` counts as zero age, so the message keeps showing.
    return now > stamp ? now - stamp : Clock::duration::zero();
}

std::string_view status_line_text(const std::optional<Status>& status, TimePoint now) {
    if (status && age_at(status->set_at, now) < STATUS_LIFETIME) return status->text;
    return STATUS_HINT;
}

}  // namespace velkor
