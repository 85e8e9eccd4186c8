/*
 * Tests the start-up rules that record the first start, open the donation page once at least seven
 * days have passed, and send the install counter once. Each test gives the rules a real hive key
 * in a temporary folder, a DateRules over a FakeClock set to 14 December 2026, and a FakeNet whose
 * fields choose the answers and whose counters record every call. Runs in a row stand for
 * successive starts, so what one run stores decides the next. The last test checks how an
 * environment variable replaces the built-in counter address.
 */
#include "net/StartupRules.h"

#include "FakeClock.h"
#include "TempDir.h"
#include "net/WebAddresses.h"
#include "store/DateRules.h"
#include "store/Hive.h"
#include "store/RegKey.h"
#include "store/RegistryError.h"
#include "store/ValueNames.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace plumtick;

namespace {

// The network and the desktop as one start after another sees them.
class FakeNet final : public StartupNet {
public:
    // When false, the no-contact test expects connected() never to be called and nothing to be
    // sent or opened.
    bool startupContact() override { return contact; }
    bool connected() override
    {
        // Counted so that tests can prove the network was not even asked, as the stored-counter
        // and no-contact tests require.
        ++connectedTests;
        return online;
    }
    void openDonationPage() override { ++donationPages; }
    void requestCounter(const std::string& address) override
    {
        // Throws as a failing request would; the counter tests expect the run to end normally and
        // leave the install uncounted.
        if (counterFails)
            throw std::runtime_error("no internet handle");
        counterRequests.push_back(address);
    }

    bool contact = true;
    bool online = true;
    bool counterFails = false;
    int connectedTests = 0;
    int donationPages = 0;
    std::vector<std::string> counterRequests;
};

class StartupRulesTest : public ::testing::Test {
protected:
    void setToday(int y, int m, int d) { clock.setDate(y, m, d); }

    test::TempDir dir;
    std::shared_ptr<Hive> hive = Hive::open(dir / "registry.db");
    RegKey key = hive->openKey(std::string(MainKeyPath));
    // Today for every test is 14 December 2026 at 09:00 until setToday moves it.
    test::FakeClock clock{{2026, 12, 14, 9, 0, 0}};
    // Declared after clock and built from it; setToday still takes effect afterwards, as the
    // year-end test relies on, so dates reads this same clock.
    DateRules dates{clock};
    FakeNet net;
};

// One row of the donation table: what earlier starts left stored, whether the net is up at each of
// two starts, and what must hold after both.
struct DonationCase {
    const char* name;
    // Writes the state of earlier starts into the case's own key before the first run.
    std::function<void(RegKey&)> stored;
    bool onlineAtFirst;
    bool onlineAtSecond;
    int pagesOpened;
    std::optional<std::string> firstStartAfter; // nullopt: the number 120726 stays
    // Whether DonationShown exists after both starts; its value is not checked.
    bool doneAfter;
};

// Today is Monday 12/14/26; each case is two starts on that day.
const DonationCase DonationCases[] = {
    {"first start records today and opens nothing", [](RegKey&) {}, true, true, 0, "12/14/26",
     false},
    {"six days after", [](RegKey& k) { k.writeText(global::FirstStartDate, "12/08/26"); }, true,
     true, 0, "12/08/26", false},
    {"seven days after, online, opens once",
     [](RegKey& k) { k.writeText(global::FirstStartDate, "12/07/26"); }, true, true, 1, "12/07/26",
     true},
    {"a year later, online", [](RegKey& k) { k.writeText(global::FirstStartDate, "12/14/25"); },
     true, true, 1, "12/14/25", true},
    {"seven days after, offline",
     [](RegKey& k) { k.writeText(global::FirstStartDate, "12/07/26"); }, false, false, 0,
     "12/07/26", false},
    {"offline at one start, online at the next",
     [](RegKey& k) { k.writeText(global::FirstStartDate, "12/07/26"); }, false, true, 1, "12/07/26",
     true},
    {"clock set back before the first start",
     [](RegKey& k) { k.writeText(global::FirstStartDate, "12/20/26"); }, true, true, 0, "12/20/26",
     false},
    {"done flag of value 0 still counts",
     [](RegKey& k) {
         k.writeText(global::FirstStartDate, "01/01/26");
         k.writeNumber(global::DonationShown, 0);
     },
     true, true, 0, "01/01/26", true},
    {"unreadable stored date", [](RegKey& k) { k.writeText(global::FirstStartDate, "13/45/26"); },
     true, true, 0, "13/45/26", false},
    {"stored date of the wrong type",
     [](RegKey& k) { k.writeNumber(global::FirstStartDate, 120726); }, true, true, 0, std::nullopt,
     false},
};

} // namespace

TEST_F(StartupRulesTest, DonationRule)
{
    // Each case gets its own folder, hive and FakeNet, so nothing stored or counted by one case
    // reaches the next.
    for (const DonationCase& c : DonationCases) {
        SCOPED_TRACE(c.name);
        test::TempDir caseDir;
        auto caseHive = Hive::open(caseDir / "registry.db");
        RegKey k = caseHive->openKey(std::string(MainKeyPath));
        c.stored(k);
        FakeNet fake;
        fake.online = c.onlineAtFirst;
        // Two starts in a row: the second shows that a page already shown is not opened again, and
        // that an offline first start leaves the rule pending.
        runDonationRule(k, dates, fake);
        fake.online = c.onlineAtSecond;
        runDonationRule(k, dates, fake);

        EXPECT_EQ(fake.donationPages, c.pagesOpened);
        if (c.firstStartAfter) {
            EXPECT_EQ(k.readText(global::FirstStartDate), *c.firstStartAfter);
        } else {
            // The number-typed date must survive both starts unchanged, so the rule neither
            // rewrites nor deletes a value it cannot read as text.
            EXPECT_EQ(k.readNumber(global::FirstStartDate), 120726);
        }
        EXPECT_EQ(k.exists(global::DonationShown), c.doneAfter);
        // The donation rule on its own never asks for the counter page.
        EXPECT_TRUE(fake.counterRequests.empty());
    }
}

TEST_F(StartupRulesTest, DonationRuleCountsDaysAcrossTheYearEnd)
{
    // From 12/28/26, January 3 is six days on and January 4 seven, so the page opens only at the
    // second run.
    key.writeText(global::FirstStartDate, "12/28/26");
    setToday(2027, 1, 3);
    runDonationRule(key, dates, net);
    EXPECT_EQ(net.donationPages, 0);
    setToday(2027, 1, 4);
    runDonationRule(key, dates, net);
    EXPECT_EQ(net.donationPages, 1);
    EXPECT_EQ(key.readNumber(global::DonationShown), 1);
}

TEST_F(StartupRulesTest, CounterIsSentOnceAtTheFirstOnlineStart)
{
    net.online = false;
    // Offline: nothing is sent and nothing is marked, so a later start tries again.
    runInstallCounter(key, net);
    EXPECT_TRUE(net.counterRequests.empty());
    EXPECT_FALSE(key.exists(global::InstallCounted));

    net.online = true;
    runInstallCounter(key, net);
    // The second online run finds InstallCounted and sends nothing more.
    runInstallCounter(key, net);
    ASSERT_EQ(net.counterRequests.size(), 1u);
    EXPECT_EQ(net.counterRequests[0], web::counterPage());
    EXPECT_EQ(key.readNumber(global::InstallCounted), 1);
}

TEST_F(StartupRulesTest, CounterIsDoneByAnyStoredValue)
{
    // A stored 0 still counts as done: the rule checks that the value exists, before it even asks
    // whether the net is up.
    key.writeNumber(global::InstallCounted, 0);
    runInstallCounter(key, net);
    EXPECT_TRUE(net.counterRequests.empty());
    EXPECT_EQ(net.connectedTests, 0);
}

TEST_F(StartupRulesTest, CounterErrorLeavesItPending)
{
    net.counterFails = true;
    // requestCounter throws here; the run must still return and leave InstallCounted unwritten so
    // the next start retries.
    runInstallCounter(key, net);
    EXPECT_FALSE(key.exists(global::InstallCounted));

    net.counterFails = false;
    runInstallCounter(key, net);
    EXPECT_EQ(net.counterRequests.size(), 1u);
    EXPECT_TRUE(key.exists(global::InstallCounted));
}

TEST_F(StartupRulesTest, AFailingDonationRuleDoesNotStopTheCounter)
{
    // A number where the date text belongs makes the donation rule fail; runStartupRules must
    // still go on to send the counter.
    key.writeNumber(global::FirstStartDate, 1);
    runStartupRules(key, dates, net);
    EXPECT_EQ(net.donationPages, 0);
    EXPECT_EQ(net.counterRequests.size(), 1u);
}

// Without start-up contact nothing is sent, opened or asked of the network,
// at the first start or a week later; only the first start's date is kept,
// so that a later build with the contact on counts the week from it.
TEST_F(StartupRulesTest, WithoutStartupContactNothingLeaves)
{
    net.contact = false;
    runStartupRules(key, dates, net);
    EXPECT_EQ(key.readText(global::FirstStartDate), "12/14/26");
    setToday(2026, 12, 28);
    runStartupRules(key, dates, net);
    EXPECT_EQ(net.connectedTests, 0);
    EXPECT_EQ(net.donationPages, 0);
    EXPECT_TRUE(net.counterRequests.empty());
    EXPECT_FALSE(key.exists(global::InstallCounted));
    EXPECT_FALSE(key.exists(global::DonationShown));
    EXPECT_EQ(key.readText(global::FirstStartDate), "12/14/26");
}

TEST(CounterPage, TheEnvironmentOverridesTheBuiltAddress)
{
    ::unsetenv("PLUMTICK_COUNTER_URL");
    // With the variable unset, this is the address built into the program, which is empty in a
    // build without start-up contact.
    const std::string built = web::counterPage();
    if (web::startupContactBuilt())
        EXPECT_TRUE(built.ends_with("/licznik/licznik.php")) << built;
    else
        EXPECT_EQ(built, "") << "no counter address in a build without start-up contact";

    ::setenv("PLUMTICK_COUNTER_URL", "http://127.0.0.1:8123/licznik/licznik.php", 1);
    EXPECT_EQ(web::counterPage(), "http://127.0.0.1:8123/licznik/licznik.php");
    ::setenv("PLUMTICK_COUNTER_URL", "", 1);
    // An empty variable does not override; the built address comes back.
    EXPECT_EQ(web::counterPage(), built);
    ::unsetenv("PLUMTICK_COUNTER_URL");
}
