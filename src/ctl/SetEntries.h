#pragma once

#include "CommandLine.h"
#include "editor/SlotFields.h"

#include <optional>
#include <string>

namespace plumtick {
class DateRules;
}

namespace plumtick::ctl {

// "set"'s choices as the editor's fields: the hour and minute boxes from
// "HH:MM", the start date as a date text (today when none was given; "today"
// and "tomorrow" are words for those days), the mode and day boxes, the
// message with "\n" between lines, the program as a full path (a bare name
// found on PATH). With "--in", once at the time and day that far after the
// current minute. Nothing when the start date is not a calendar day of 2000 to
// 2099 (the only years a date text can hold).
std::optional<SlotFields> setEntries(const SetOptions& options, const DateRules& dates);

} // namespace plumtick::ctl
