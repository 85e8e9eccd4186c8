#pragma once

#include "language/Catalogue.h"

namespace plumtick {

class RegKey;

// The language at start-up: the stored choice when there is one (2 English,
// anything else Polish), otherwise the system's language. Any error while
// reading keeps Polish.
Language startupLanguage(const RegKey& key, bool systemIsPolish);

// While the user has chosen neither a language nor a clock, the clock
// follows the country at every start.
bool clockFollowsCountry(const RegKey& key);

// The countries whose telephone code is 1, 20, 44, 61, 64 or 91 read the
// time on a 12-hour clock.
bool countryUsesTwelveHourClock(int callingCode);

} // namespace plumtick
