/*
 * Checks, for each language in the table below, that every page address is built from one home
 * address, and that the donation page follows the build's startup-contact switch. It also checks
 * that the texts which show addresses (the open-failure text, the about notice and the link hint)
 * are assembled from those addresses and the product title.
 */
#include "net/WebAddresses.h"

#include <gtest/gtest.h>

using namespace plumtick;

namespace {

struct LanguageCase {
    Language language;
    const char* failedPrefix;
    const char* noticeStart;
};

// Each test loops over these rows, so a new language needs one row with the start of its failure
// text and the start of its about notice.
const LanguageCase Languages[] = {
    {Language::Polish, "Nie mogę otworzyć strony ... Odwiedź ", "Program Plumtick 1.0.8 "},
    {Language::English, "Unable to open website ... Please visit ", "Plumtick 1.0.8 "},
};

} // namespace

// Every page comes from the one home page the build was given; a build that
// names the maker's donation pages uses them instead.
TEST(WebAddresses, PagesComeFromTheHomePage)
{
    for (const LanguageCase& c : Languages) {
        // The language is an enum class, which the trace cannot print, so it is shown as its
        // number.
        SCOPED_TRACE(static_cast<int>(c.language));
        const std::string page = web::homePage(c.language);
        EXPECT_TRUE(page.starts_with("https://") || page.starts_with("http://")) << page;
        const std::string home = web::homeAddress(c.language);
        EXPECT_FALSE(home.empty());
        // The home address must be the page with only its scheme and "://" removed, so the shown
        // address carries no scheme of its own.
        EXPECT_TRUE(page.ends_with("://" + home)) << "shown without its scheme: " << home;
        EXPECT_EQ(home.find(".example"), std::string::npos) << home;
        const std::string donation = web::donationPage(c.language);
        // Only a build with startup contact has a donation page of its own; any other build sends
        // donations to the home page itself.
        if (web::startupContactBuilt())
            EXPECT_TRUE(donation.ends_with("/index.php?id=2")) << donation;
        else
            EXPECT_EQ(donation, page);

        EXPECT_EQ(web::pageAddress(web::HomePage, c.language), page);
        EXPECT_EQ(web::pageAddress(web::DonationPage, c.language), donation);
        // The captions index and index 3 name no page, so both give an empty address.
        EXPECT_EQ(web::pageAddress(web::AddressCaptions, c.language), "");
        EXPECT_EQ(web::pageAddress(3, c.language), "");
    }
}

TEST(WebAddresses, FailureTextNamesTheHomeAddressOfItsLanguage)
{
    // The failure text is the language's prefix followed directly by the home address, with
    // nothing after it.
    for (const LanguageCase& c : Languages)
        EXPECT_EQ(web::openFailedText(c.language), c.failedPrefix + web::homeAddress(c.language));
}

TEST(WebAddresses, AboutNoticeStartsWithTheProductTitle)
{
    EXPECT_EQ(web::productTitle(), "Plumtick 1.0.8");
    for (const LanguageCase& c : Languages) {
        const std::string notice = web::aboutNotice(c.language);
        EXPECT_TRUE(notice.starts_with(c.noticeStart)) << notice;
        EXPECT_NE(notice.find("Plumtick Software"), std::string::npos) << notice;
        EXPECT_NE(notice.find("(freeware)"), std::string::npos) << notice;
    }
    // Only the Polish notice opens with the word "Program"; the English notice must not hold it
    // anywhere.
    EXPECT_EQ(web::aboutNotice(Language::English).find("Program "), std::string::npos);
}

TEST(WebAddresses, LinkHintNamesTheCompany)
{
    EXPECT_EQ(web::linkHint(Language::Polish), "Otwórz " + web::companyAddress());
    EXPECT_EQ(web::linkHint(Language::English), "Open " + web::companyAddress());
    EXPECT_FALSE(web::companyAddress().empty());
    EXPECT_EQ(web::companyAddress().find(".example"), std::string::npos);
}
