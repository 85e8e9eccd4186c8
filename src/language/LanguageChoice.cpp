#include "language/LanguageChoice.h"

#include "store/RegKey.h"
#include "store/RegistryError.h"
#include "store/ValueNames.h"

#include <algorithm>
#include <array>

namespace plumtick {

Language startupLanguage(const RegKey& key, bool systemIsPolish)
{
    try {
        if (key.exists(global::Jezyk))
            return key.readNumber(global::Jezyk) == int(Language::English) ? Language::English
                                                                           : Language::Polish;
    } catch (const RegistryError&) {
        return Language::Polish;
    }
    return systemIsPolish ? Language::Polish : Language::English;
}

bool clockFollowsCountry(const RegKey& key)
{
    try {
        return !key.exists(global::Jezyk) && !key.exists(global::Zegar24) &&
               !key.exists(global::Zegar12);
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
