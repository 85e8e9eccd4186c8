/*
 * Builds the maker's page addresses and the user-facing texts around them from the build's
 * settings, choosing the Polish or English variant by language. Only the counter page can be
 * overridden at run time.
 */
#include "net/WebAddresses.h"

#include "WebSettings.h"

#include <cstdlib>

namespace plumtick::web {

namespace {

// Each begins with a space, as it is appended directly after the product title.
const char* const RightsPl = " Prawa autorskie należą do firmy Plumtick Software i jej autora, "
                             "Jana Śliwy. Program jest bezpłatny (freeware).";
const char* const RightsEn = " Copyright belongs to Plumtick Software and its author, Jan Śliwa. "
                             "This program is free of charge (freeware).";

} // namespace

std::string productTitle()
{
    return std::string(settings::ProductName) + ' ' + settings::ProductVersion;
}

// One home page serves both languages.
std::string homeAddress(Language)
{
    return settings::HomeShown;
}

std::string homePage(Language)
{
    return settings::HomePage;
}

std::string donationPage(Language language)
{
    // Any language other than English gets the Polish page.
    return language == Language::English ? settings::DonateEn : settings::DonatePl;
}

std::string companyAddress()
{
    return settings::Company;
}

std::string counterPage()
{
    const char* given = std::getenv("PLUMTICK_COUNTER_URL");
    // An empty PLUMTICK_COUNTER_URL counts as unset and falls back to the built-in page.
    return given && *given ? given : settings::Counter;
}

bool startupContactBuilt()
{
    return settings::StartupContact;
}

std::string pageAddress(int action, Language language)
{
    switch (action) {
    case HomePage:
        return homePage(language);
    case DonationPage:
        return donationPage(language);
    default:
        // Action 0 and unknown actions open nothing, so the caller gets an empty address.
        return {};
    }
}

std::string openFailedText(Language language)
{
    if (language == Language::English)
        return "Unable to open website ... Please visit " + homeAddress(Language::English);
    return "Nie mogę otworzyć strony ... Odwiedź " + homeAddress(Language::Polish);
}

std::string linkHint(Language language)
{
    return (language == Language::English ? "Open " : "Otwórz ") + companyAddress();
}

std::string aboutNotice(Language language)
{
    if (language == Language::English)
        return productTitle() + RightsEn;
    // Only the Polish notice is prefixed with "Program ".
    return "Program " + productTitle() + RightsPl;
}

} // namespace plumtick::web
