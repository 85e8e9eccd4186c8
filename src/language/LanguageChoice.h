#pragma once

#include "language/Catalogue.h"

#include <functional>
#include <optional>
#include <string>

namespace plumtick {

class RegKey;

// The language at start-up: the stored choice when there is one (2 English,
// anything else Polish), otherwise the system's language. Any error while
// reading keeps Polish.
Language startupLanguage(const RegKey& key, bool systemIsPolish);
// The same from the stored choice alone, nothing when none is stored.
Language startupLanguage(std::optional<int> storedChoice, bool systemIsPolish);

// The system locale is Polish, read from the environment as the windows'
// toolkit reads it: the first set of LC_ALL, LC_MESSAGES and LANG; unless that
// is the C locale, the first language of LANGUAGE takes its place.
bool systemLocaleIsPolish(
    const std::function<std::optional<std::string>(const std::string&)>& environment);

// While the user has chosen neither a language nor a clock, the clock
// follows the country at every start.
bool clockFollowsCountry(const RegKey& key);

// The countries whose telephone code is 1, 20, 44, 61, 64 or 91 read the
// time on a 12-hour clock.
bool countryUsesTwelveHourClock(int callingCode);

} // namespace plumtick
