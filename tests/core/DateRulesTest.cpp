/*
 * Checks DateRules, which reads a clock to give today as MM/DD/YY and the current time cut to the
 * minute. It compares stored date and time texts against these, and it tests a slot's weekday
 * flags in a registry key. A comparison gives Passed, Equal, ToCome or CannotCompare, and
 * timeReached is true for anything but ToCome. The free function weekdayCode is checked here too.
 */
#include "store/DateRules.h"

#include "FakeClock.h"
#include "TempDir.h"
#include "store/Hive.h"
#include "store/RegKey.h"
#include "store/ValueNames.h"

#include <gtest/gtest.h>

using namespace plumtick;
using test::FakeClock;
using C = Comparison;

// Setting the same clock later changes what the same rules object reports, so DateRules reads the
// clock at each call rather than once when it is built.
TEST(DateRules, TodayAndNowAreFixedForms)
{
    FakeClock clock({2011, 3, 7, 17, 45, 38});
    DateRules rules(clock);
    EXPECT_EQ(rules.today(), "03/07/11");
    EXPECT_EQ(rules.now(), "17:45:00") << "now is cut to the minute";
    clock.set({2030, 12, 1, 0, 5, 0});
    EXPECT_EQ(rules.today(), "12/01/30");
    EXPECT_EQ(rules.now(), "00:05:00");
}

// Only real dates compare: 29 February 2011, month 13, a non-digit, a sign and a one-digit year
// all give CannotCompare, while the four-digit year "01/01/2011" still compares Equal.
TEST(DateRules, CompareWithToday)
{
    FakeClock clock({2011, 1, 1, 12, 0, 0});
    DateRules rules(clock);
    const struct {
        const char* text;
        C expected;
    } cases[] = {
        {"12/31/10", C::Passed},  {"01/01/11", C::Equal},         {"01/02/11", C::ToCome},
        {"02/29/12", C::ToCome},  {"02/29/11", C::CannotCompare}, {"13/45/11", C::CannotCompare},
        {"", C::CannotCompare},   {"1x/01/11", C::CannotCompare}, {"-1/01/11", C::CannotCompare},
        {"01/01/2011", C::Equal}, {"01/01/1", C::CannotCompare},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rules.compareWithToday(c.text), c.expected) << c.text;
}

// Because now is cut to the minute, every second from 17:45:00 to 17:45:59 compares Equal with
// "17:45:00", and 17:46:00 is the first Passed.
TEST(DateRules, CompareWithNowAcrossTheMinute)
{
    FakeClock clock;
    DateRules rules(clock);
    const struct {
        int h, m, s;
        C expected;
    } moments[] = {
        {17, 44, 59, C::ToCome}, {17, 45, 0, C::Equal}, {17, 45, 59, C::Equal},
        {17, 46, 0, C::Passed},  {0, 0, 0, C::ToCome},  {23, 59, 59, C::Passed},
    };
    for (const auto& t : moments) {
        clock.setTime(t.h, t.m, t.s);
        EXPECT_EQ(rules.compareWithNow("17:45:00"), t.expected) << t.h << ":" << t.m << ":" << t.s;
        EXPECT_EQ(rules.timeReached("17:45:00"), t.expected != C::ToCome);
    }
}

TEST(DateRules, TimesCompareWithoutDatesAndOnlyAtEightCharacters)
{
    FakeClock clock;
    clock.setTime(0, 10, 0);
    DateRules rules(clock);
    // Only the time of day counts: just after midnight, 23:50 is still to
    // come and 00:05 has passed.
    EXPECT_EQ(rules.compareWithNow("23:50:00"), C::ToCome);
    EXPECT_EQ(rules.compareWithNow("00:05:00"), C::Passed);
    EXPECT_EQ(rules.compareWithNow("17:45"), C::CannotCompare)
        << "a valid time of the wrong length";
    // Hour 24, a negative hour and letters are not times of day and give CannotCompare.
    EXPECT_EQ(rules.compareWithNow("24:00:00"), C::CannotCompare);
    EXPECT_EQ(rules.compareWithNow("-1:00:00"), C::CannotCompare);
    EXPECT_EQ(rules.compareWithNow("ab:cd:ef"), C::CannotCompare);
    EXPECT_FALSE(rules.timeReached("17:45"));

    // Seconds other than 00 are reached only in the minute after.
    clock.setTime(17, 45, 59);
    EXPECT_FALSE(rules.timeReached("17:45:30"));
    clock.setTime(17, 46, 0);
    EXPECT_TRUE(rules.timeReached("17:45:30"));
}

TEST(DateRules, WeekdayCodes)
{
    // 12/14/26 is a Monday.
    const char* expected[] = {"Pn", "Wt", "Śr", "Czw", "Pt", "Sob", "Nd"};
    for (int i = 0; i < 7; ++i) {
        const std::string date = "12/" + std::to_string(14 + i) + "/26";
        EXPECT_EQ(weekdayCode(date), expected[i]) << date;
    }
    EXPECT_EQ(weekdayCode("02/30/12"), "");
    EXPECT_EQ(weekdayCode("garbage"), "");
}

// Slot 4 gets Monday and Wednesday set, Tuesday cleared and Thursday written as text. Walking 14
// to 20 December 2026, Monday to Sunday, only the Monday and Wednesday flags pass. Slot 5 has no
// values at all.
TEST(DateRules, WeekdayTestReadsTheSlotsFlags)
{
    test::TempDir dir;
    auto hive = Hive::open(dir / "registry.db");
    RegKey key = hive->openKey(std::string(MainKeyPath));
    key.writeFlag(valueName(stem::Monday, 4), true);
    key.writeFlag(valueName(stem::Wednesday, 4), true);
    key.writeFlag(valueName(stem::Tuesday, 4), false);
    key.writeText(valueName(stem::Thursday, 4), "1"); // wrong type: an error gives false

    FakeClock clock;
    DateRules rules(clock);
    const bool expected[] = {true, false, true, false, false, false, false};
    for (int i = 0; i < 7; ++i) {
        clock.setDate(2026, 12, 14 + i);
        EXPECT_EQ(rules.weekdayTest(key, 4), expected[i]) << "day " << 14 + i;
        EXPECT_FALSE(rules.weekdayTest(key, 5)) << "a slot without flags never passes";
    }
}
