#include "TempDir.h"
#include "engine/ProgramSettings.h"
#include "language/LanguageChoice.h"
#include "store/Hive.h"
#include "store/RegKey.h"
#include "store/RegistryError.h"
#include "store/ValueNames.h"

#include <gtest/gtest.h>
#include <string_view>
#include <utility>
#include <vector>

using namespace plumtick;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::shared_ptr<Hive> hive = Hive::open(dir / "registry.db");
    RegKey key = hive->openKey(std::string(MainKeyPath));
};

} // namespace

TEST_F(SettingsTest, DefaultsWhenNothingIsStored)
{
    ProgramSettings settings;
    settings.load(key);
    EXPECT_TRUE(settings.isArchivingOn());
    EXPECT_EQ(settings.smoothness(), 5);
    EXPECT_FALSE(key.exists(global::Plynnosc)) << "loading writes nothing that was not there";
    EXPECT_FALSE(twelveHourClockStored(key));
}

TEST_F(SettingsTest, SmoothnessIsBroughtIntoRangeAndWrittenBack)
{
    const struct {
        int stored, used;
    } cases[] = {{40, 10}, {-3, 0}, {0, 0}, {7, 7}};
    for (const auto& c : cases) {
        key.writeNumber(global::Plynnosc, c.stored);
        ProgramSettings settings;
        settings.load(key);
        EXPECT_EQ(settings.smoothness(), c.used) << c.stored;
        EXPECT_EQ(key.readNumber(global::Plynnosc), c.used) << c.stored;
    }
}

TEST_F(SettingsTest, StoredChoicesAreReadAndWritten)
{
    key.writeFlag(global::ArchiwizujZadania, false);
    ProgramSettings settings;
    settings.load(key);
    EXPECT_FALSE(settings.isArchivingOn());
    settings.storeArchiving(key, true);
    EXPECT_TRUE(key.readFlag(global::ArchiwizujZadania));

    storeClockChoice(key, true);
    EXPECT_TRUE(twelveHourClockStored(key));
    EXPECT_FALSE(key.readFlag(global::Zegar24));
    // Both stored as 1: the 12-hour clock wins.
    key.writeFlag(global::Zegar24, true);
    EXPECT_TRUE(twelveHourClockStored(key));
}

TEST_F(SettingsTest, SettingOfTheWrongTypeTakesItsDefaultAndIsWrittenBackAsANumber)
{
    const struct {
        const char* name;
        void (*store)(RegKey&);
        // The numbers stored afterwards, by name.
        std::vector<std::pair<std::string_view, int>> repaired;
        bool archiving;
        int smoothness;
        bool twelveHour;
    } cases[] = {
        {"smoothness as text",
         [](RegKey& k) { k.writeText(global::Plynnosc, "abc"); },
         {{global::Plynnosc, 5}},
         true,
         5,
         false},
        {"archiving as text, smoothness stored",
         [](RegKey& k) {
             k.writeText(global::ArchiwizujZadania, "0");
             k.writeNumber(global::Plynnosc, 8);
         },
         {{global::ArchiwizujZadania, 1}, {global::Plynnosc, 8}},
         true,
         8,
         false},
        {"12 h as text",
         [](RegKey& k) { k.writeText(global::Zegar12, "1"); },
         {{global::Zegar12, 0}, {global::Zegar24, 1}},
         true,
         5,
         false},
        {"24 h as text beside a 12-hour choice",
         [](RegKey& k) {
             k.writeText(global::Zegar24, "abc");
             k.writeFlag(global::Zegar12, true);
         },
         {{global::Zegar12, 1}, {global::Zegar24, 0}},
         true,
         5,
         true},
        {"every setting as text",
         [](RegKey& k) {
             for (auto name :
                  {global::ArchiwizujZadania, global::Plynnosc, global::Zegar12, global::Zegar24})
                 k.writeExpandText(name, "abc");
         },
         {{global::ArchiwizujZadania, 1},
          {global::Plynnosc, 5},
          {global::Zegar12, 0},
          {global::Zegar24, 1}},
         true,
         5,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir caseDir;
        auto caseHive = Hive::open(caseDir / "registry.db");
        RegKey store = caseHive->openKey(std::string(MainKeyPath));
        c.store(store);

        ProgramSettings settings;
        ASSERT_NO_THROW(settings.load(store));
        EXPECT_EQ(settings.isArchivingOn(), c.archiving);
        EXPECT_EQ(settings.smoothness(), c.smoothness);
        EXPECT_EQ(twelveHourClockStored(store), c.twelveHour);
        for (const auto& [name, number] : c.repaired)
            EXPECT_EQ(store.readNumber(name), number) << name;
    }
}

TEST_F(SettingsTest, StartupLanguage)
{
    EXPECT_EQ(startupLanguage(key, true), Language::Polish);
    EXPECT_EQ(startupLanguage(key, false), Language::English);
    const struct {
        int stored;
        Language expected;
    } cases[] = {{1, Language::Polish},
                 {2, Language::English},
                 {0, Language::Polish},
                 {3, Language::Polish}};
    for (const auto& c : cases) {
        key.writeNumber(global::Jezyk, c.stored);
        EXPECT_EQ(startupLanguage(key, false), c.expected) << c.stored;
    }
    key.writeText(global::Jezyk, "2");
    EXPECT_EQ(startupLanguage(key, false), Language::Polish) << "an unreadable choice keeps Polish";
}

TEST(SystemLocaleTest, PolishWhenTheFirstSetVariableNamesPolish)
{
    const struct {
        const char* lcAll;
        const char* lcNumeric;
        const char* lang;
        bool polish;
    } cases[] = {
        {nullptr, nullptr, "pl_PL.UTF-8", true},
        {nullptr, nullptr, "pl", true},
        {nullptr, nullptr, "pl_PL@euro", true},
        {nullptr, nullptr, "en_GB.UTF-8", false},
        {nullptr, nullptr, "plt_XX", false},
        {nullptr, nullptr, nullptr, false},
        {"", nullptr, "pl_PL.UTF-8", true}, // an empty variable counts as unset
        {"C", nullptr, "pl_PL.UTF-8", false},
        {nullptr, "pl_PL.UTF-8", "en_US.UTF-8", true},
        {"en_US.UTF-8", "pl_PL.UTF-8", "pl_PL.UTF-8", false},
    };
    for (const auto& c : cases) {
        const auto environment = [&](const std::string& name) -> std::optional<std::string> {
            const char* value = name == "LC_ALL"       ? c.lcAll
                                : name == "LC_NUMERIC" ? c.lcNumeric
                                : name == "LANG"       ? c.lang
                                                       : nullptr;
            return value ? std::optional<std::string>(value) : std::nullopt;
        };
        EXPECT_EQ(systemLocaleIsPolish(environment), c.polish)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcNumeric ? c.lcNumeric : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

TEST_F(SettingsTest, TheClockFollowsTheCountryUntilTheUserChooses)
{
    EXPECT_TRUE(clockFollowsCountry(key));
    for (int code : {1, 20, 44, 61, 64, 91})
        EXPECT_TRUE(countryUsesTwelveHourClock(code)) << code;
    for (int code : {0, 48, 49, 33, 7})
        EXPECT_FALSE(countryUsesTwelveHourClock(code)) << code;

    key.writeNumber(global::Jezyk, 1);
    EXPECT_FALSE(clockFollowsCountry(key));
    key.deleteValue(global::Jezyk);
    key.writeFlag(global::Zegar24, true);
    EXPECT_FALSE(clockFollowsCountry(key));
}
