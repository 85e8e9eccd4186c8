#pragma once

#include "platform/Clock.h"

#include <optional>
#include <string_view>

namespace plumtick {

class DateRules;
class SlotSnapshot;

// The rules by which a slot is due, on the slot's values as one read found
// them and the moment the date rules' clock gives: the due check fires by
// them, and the command line tells from them when a slot fires next.

// Whether the slot is due now. A value of the wrong type on the way to the
// answer throws RegistryError (kind WrongType), as reading it would.
bool isSlotDue(const SlotSnapshot& slot, const DateRules& dates);

// Whether the slot has fired on the day of the date text: it does not fire
// again that day. A fired date of the wrong type throws as isSlotDue does.
bool hasFiredOn(const SlotSnapshot& slot, std::string_view dateText);

// The first moment, now or later, at which a due check finds the slot due
// and not yet fired that day: now when it is due already (the next check
// fires it), otherwise the minute it becomes due, as wall-clock time.
// Nothing when it never will on these values (not armed, under edit, no
// weekday chosen, a value that cannot be read). The values are taken as
// they are; the firing itself changes them.
std::optional<LocalDateTime> nextFiring(const SlotSnapshot& slot, const DateRules& dates);

} // namespace plumtick
