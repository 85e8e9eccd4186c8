/*
 * Exercises how ProgramSettings and the free setting helpers read, default, clamp and repair
 * values in one key of a hive kept in a temporary database. It also covers how the startup
 * language and the clock style are chosen. The fixture opens a fresh hive for each test, and cases
 * that must start from an empty store open their own hive in a nested temporary directory. The
 * locale test gives systemLocaleIsPolish a lookup built from a word list instead of the process
 * environment. The last test shows the clock style following the country code until a language or
 * clock value is stored.
 */
#include "TempDir.h"
#include "engine/ProgramSettings.h"
#include "language/LanguageChoice.h"
#include "store/Hive.h"
#include "store/RegKey.h"
#include "store/RegistryError.h"
#include "store/ValueNames.h"

#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

using namespace plumtick;

namespace {

// Members initialise in declaration order, so the temporary directory exists before the hive file
// is opened in it, and the hive exists before the key is opened from it.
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
    // Loading from an empty key yields archiving on and smoothness 5, and must leave no value
    // behind.
    settings.load(key);
    EXPECT_TRUE(settings.isArchivingOn());
    EXPECT_EQ(settings.smoothness(), 5);
    EXPECT_FALSE(key.exists(global::NoteSpeed)) << "loading writes nothing that was not there";
    EXPECT_FALSE(twelveHourClockStored(key));
}

TEST_F(SettingsTest, SmoothnessIsBroughtIntoRangeAndWrittenBack)
{
    const struct {
        int stored, used;
    } cases[] = {{40, 10}, {-3, 0}, {0, 0}, {7, 7}};
    for (const auto& c : cases) {
        // The same key serves every case, and each write overwrites the previous case's value, so
        // the order of the cases does not matter.
        key.writeNumber(global::NoteSpeed, c.stored);
        ProgramSettings settings;
        settings.load(key);
        EXPECT_EQ(settings.smoothness(), c.used) << c.stored;
        EXPECT_EQ(key.readNumber(global::NoteSpeed), c.used) << c.stored;
    }
}

TEST_F(SettingsTest, StoredChoicesAreReadAndWritten)
{
    key.writeFlag(global::ArchiveTasks, false);
    ProgramSettings settings;
    settings.load(key);
    EXPECT_FALSE(settings.isArchivingOn());
    // storeArchiving writes to the key at once, so the flag is read back from the key, not from
    // settings.
    settings.storeArchiving(key, true);
    EXPECT_TRUE(key.readFlag(global::ArchiveTasks));

    // Storing the 12-hour choice also stores the 24-hour flag as false, as the next two checks
    // show.
    storeClockChoice(key, true);
    EXPECT_TRUE(twelveHourClockStored(key));
    EXPECT_FALSE(key.readFlag(global::Clock24));
    // Both stored as 1: the 12-hour clock wins.
    key.writeFlag(global::Clock24, true);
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
         [](RegKey& k) { k.writeText(global::NoteSpeed, "abc"); },
         {{global::NoteSpeed, 5}},
         true,
         5,
         false},
        {"archiving as text, smoothness stored",
         [](RegKey& k) {
             // The text "0" is still text: archiving falls back to on and is rewritten as the
             // number 1, while the correctly typed smoothness 8 is kept.
             k.writeText(global::ArchiveTasks, "0");
             k.writeNumber(global::NoteSpeed, 8);
         },
         {{global::ArchiveTasks, 1}, {global::NoteSpeed, 8}},
         true,
         8,
         false},
        {"12 h as text",
         [](RegKey& k) { k.writeText(global::Clock12, "1"); },
         {{global::Clock12, 0}, {global::Clock24, 1}},
         true,
         5,
         false},
        {"24 h as text beside a 12-hour choice",
         [](RegKey& k) {
             // A text 24-hour value beside a real 12-hour flag: the 12-hour choice stands, and the
             // 24-hour value is rewritten as the number 0.
             k.writeText(global::Clock24, "abc");
             k.writeFlag(global::Clock12, true);
         },
         {{global::Clock12, 1}, {global::Clock24, 0}},
         true,
         5,
         true},
        {"every setting as text",
         [](RegKey& k) {
             // The other text type is used here, and each of the four values must still be
             // replaced by its default number.
             for (auto name :
                  {global::ArchiveTasks, global::NoteSpeed, global::Clock12, global::Clock24})
                 k.writeExpandText(name, "abc");
         },
         {{global::ArchiveTasks, 1},
          {global::NoteSpeed, 5},
          {global::Clock12, 0},
          {global::Clock24, 1}},
         true,
         5,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own directory and hive, so values left by one case cannot hide a
        // missing repair in the next.
        test::TempDir caseDir;
        auto caseHive = Hive::open(caseDir / "registry.db");
        RegKey store = caseHive->openKey(std::string(MainKeyPath));
        c.store(store);

        ProgramSettings settings;
        // ASSERT_NO_THROW ends the case early if load throws on a value of the wrong type, because
        // the checks after it would then read an unrepaired store.
        ASSERT_NO_THROW(settings.load(store));
        EXPECT_EQ(settings.isArchivingOn(), c.archiving);
        EXPECT_EQ(settings.smoothness(), c.smoothness);
        EXPECT_EQ(twelveHourClockStored(store), c.twelveHour);
        // Each listed name is read back with readNumber to check the number written in place of
        // the text.
        for (const auto& [name, number] : c.repaired)
            EXPECT_EQ(store.readNumber(name), number) << name;
    }
}

TEST_F(SettingsTest, StartupLanguage)
{
    // With no language stored, the second argument alone decides: true gives Polish and false
    // gives English.
    EXPECT_EQ(startupLanguage(key, true), Language::Polish);
    EXPECT_EQ(startupLanguage(key, false), Language::English);
    // A stored number overrides the argument: 2 gives English, while 1 and the numbers outside the
    // pair, 0 and 3, give Polish.
    const struct {
        int stored;
        Language expected;
    } cases[] = {{1, Language::Polish},
                 {2, Language::English},
                 {0, Language::Polish},
                 {3, Language::Polish}};
    for (const auto& c : cases) {
        key.writeNumber(global::Language, c.stored);
        EXPECT_EQ(startupLanguage(key, false), c.expected) << c.stored;
    }
    // The same choice stored as text is not read as 2, so Polish is kept even though false is
    // passed.
    key.writeText(global::Language, "2");
    EXPECT_EQ(startupLanguage(key, false), Language::Polish) << "an unreadable choice keeps Polish";
}

// The cases were checked against the toolkit's own reading of the system locale.
TEST(SystemLocaleTest, PolishAsTheWindowsToolkitReadsTheEnvironment)
{
    // The cases show the order: LC_ALL, then LC_MESSAGES, then LANG, while LC_NUMERIC is ignored.
    // The language must be exactly pl before any "_", "." or "@". LANGUAGE counts only when its
    // first entry is pl and a locale other than C or POSIX is set.
    const struct {
        const char* variables;
        bool polish;
    } cases[] = {
        {"LANG=pl_PL.UTF-8", true},
        {"LANG=pl", true},
        {"LANG=pl_PL@euro", true},
        {"LANG=plx", false},
        {"LANG=en_GB.UTF-8", false},
        {"", false},
        {"LC_ALL=pl_PL.UTF-8 LANG=en_US.UTF-8", true},
        {"LC_ALL= LANG=pl_PL", true}, // an empty variable counts as unset
        {"LC_MESSAGES=pl_PL.UTF-8 LANG=en_US.UTF-8", true},
        {"LC_MESSAGES=en_US.UTF-8 LANG=pl_PL.UTF-8", false},
        {"LC_NUMERIC=pl_PL.UTF-8 LANG=en_US.UTF-8", false},
        {"LANG=en_US.UTF-8 LANGUAGE=pl:en", true},
        {"LANG=en_US.UTF-8 LANGUAGE=de:pl", false},
        {"LANG=pl_PL.UTF-8 LANGUAGE=en", false},
        {"LANG=en_US.UTF-8 LANGUAGE=:pl", false},
        {"LANG=C LANGUAGE=pl", false},
        {"LANG=POSIX LANGUAGE=pl", false},
        {"LANG=C.UTF-8 LANGUAGE=pl", true},
        {"LANGUAGE=pl", false},
    };
    for (const auto& c : cases) {
        // Each case is split on spaces into NAME=value words. "LC_ALL=" maps to an empty string,
        // which is not the same as a name that is absent, for which the lookup gives nullopt.
        std::map<std::string, std::string> set;
        std::istringstream words(c.variables);
        for (std::string word; words >> word;)
            set[word.substr(0, word.find('='))] = word.substr(word.find('=') + 1);
        // systemLocaleIsPolish reads variables only through this callable, so each case sees just
        // its own map.
        const auto environment = [&](const std::string& name) -> std::optional<std::string> {
            const auto found = set.find(name);
            return found == set.end() ? std::nullopt : std::optional(found->second);
        };
        EXPECT_EQ(systemLocaleIsPolish(environment), c.polish) << c.variables;
    }
}

TEST_F(SettingsTest, TheClockFollowsTheCountryUntilTheUserChooses)
{
    // With an empty key the clock follows the country. The country codes listed are then checked
    // for both answers.
    EXPECT_TRUE(clockFollowsCountry(key));
    for (int code : {1, 20, 44, 61, 64, 91})
        EXPECT_TRUE(countryUsesTwelveHourClock(code)) << code;
    for (int code : {0, 48, 49, 33, 7})
        EXPECT_FALSE(countryUsesTwelveHourClock(code)) << code;

    // Storing a language number ends following the country. The language value is removed before
    // the clock flag is written, so the second check tests the clock flag alone.
    key.writeNumber(global::Language, 1);
    EXPECT_FALSE(clockFollowsCountry(key));
    key.deleteValue(global::Language);
    key.writeFlag(global::Clock24, true);
    EXPECT_FALSE(clockFollowsCountry(key));
}
