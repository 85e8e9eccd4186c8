#pragma once

#include "language/Catalogue.h"

#include <string>

// The maker's web addresses and the texts that name them. The addresses are
// settings of the build, derived from one home page unless the build names
// them; the counter page may also be given at run time in the environment
// variable PLUMTICK_COUNTER_URL.
namespace plumtick::web {

// The web actions: 0 sets the address captions, 1 opens the home page, 2 the
// donation page.
inline constexpr int AddressCaptions = 0;
inline constexpr int HomePage = 1;
inline constexpr int DonationPage = 2;

// "Plumtick 1.0.8": the main window's title and the start of the About notice.
std::string productTitle();

// The home page as it is shown: without its scheme.
std::string homeAddress(Language language);
// The home page as it is opened.
std::string homePage(Language language);
std::string donationPage(Language language);
std::string companyAddress();
std::string counterPage();
// Whether the build lets the program reach the maker's site unasked: the
// install counter and the donation page a week after the first start.
bool startupContactBuilt();

// What actions 1 and 2 hand to the desktop; empty for any other action.
std::string pageAddress(int action, Language language);

// Shown when the desktop cannot open a page; it names the home address
// whichever page was asked for.
std::string openFailedText(Language language);

// The hint of both About links: "Otwórz " or "Open " and the company address.
std::string linkHint(Language language);

// The About window's notice: the product title and who holds its rights.
std::string aboutNotice(Language language);

} // namespace plumtick::web
