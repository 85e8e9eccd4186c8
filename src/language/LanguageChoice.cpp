/*
 * Decides the interface language at start and whether the clock style should follow the country.
 * The RegKey overload reads the stored language number and hands it to the optional overload,
 * which applies the rule. The locale test reads environment variables through a lookup the caller
 * passes in, so it can run without the real environment.
 */
#include "language/LanguageChoice.h"

#include "store/RegKey.h"
#include "store/RegistryError.h"
#include "store/ValueNames.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace plumtick {

Language startupLanguage(const RegKey& key, bool systemIsPolish)
{
    try {
        if (key.exists(global::Language))
            return startupLanguage(key.readNumber(global::Language), systemIsPolish);
    } catch (const RegistryError&) {
        // A read failure gives Polish without asking the system's language; this happens both when
        // exists() throws and when readNumber() throws.
        return Language::Polish;
    }
    return startupLanguage(std::nullopt, systemIsPolish);
}

Language startupLanguage(std::optional<int> storedChoice, bool systemIsPolish)
{
    // Only the number of Language::English gives English; any other stored number gives Polish,
    // never the system's language.
    if (storedChoice)
        return *storedChoice == int(Language::English) ? Language::English : Language::Polish;
    return systemIsPolish ? Language::Polish : Language::English;
}

bool systemLocaleIsPolish(
    const std::function<std::optional<std::string>(const std::string&)>& environment)
{
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const auto value = environment(name); value && !value->empty()) {
            locale = *value;
            break;
        }
    }
    // An unset or empty locale, or the C locale, counts as not Polish before LANGUAGE is looked
    // at, so LANGUAGE=pl on its own never makes the result Polish.
    if (locale.empty() || locale == "C" || locale == "POSIX")
        return false;
    // The first of the user's preferred languages, when there is a list.
    if (const auto preferred = environment("LANGUAGE"); preferred && !preferred->empty()) {
        const std::string first = preferred->substr(0, preferred->find(':'));
        if (!first.empty())
            locale = first;
    }
    // "pl", "pl_PL", "pl_PL.UTF-8", "pl@euro"; not "pli".
    return locale.rfind("pl", 0) == 0 &&
           (locale.size() == 2 ||
            std::string_view("_.@").find(locale[2]) != std::string_view::npos);
}

bool clockFollowsCountry(const RegKey& key)
{
    try {
        return !key.exists(global::Language) && !key.exists(global::Clock24) &&
               !key.exists(global::Clock12);
    } catch (const RegistryError&) {
        return false;
    }
}

bool countryUsesTwelveHourClock(int callingCode)
{
    constexpr std::array codes = {1, 20, 44, 61, 64, 91};
    return std::find(codes.begin(), codes.end(), callingCode) != codes.end();
}

} // namespace plumtick
