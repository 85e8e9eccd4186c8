#pragma once

#include "language/Catalogue.h"

#include <string>

namespace plumtick {

struct HiveNotice;

// What the user is told when the hive's file changes under the running
// program, in Polish or English.
std::string hiveNoticeText(const HiveNotice& notice, Language language);

// The due check has not been able to read the reminders for a minute; the
// cause names the file and what keeps it.
std::string hiveUnreadableText(const std::string& cause, Language language);

} // namespace plumtick
