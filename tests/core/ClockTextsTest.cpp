/*
 * Checks the text helpers behind the clock's time and date fields. leadingNumber parses an integer
 * prefix, isNumericText checks characters, and to12Hour and to24Hour convert eight-character time
 * texts between the stored 24-hour form and a shown 12-hour form with a half of the day.
 * programDisplayName, englishWeekday and startDateDisplay build display texts. The conversion
 * tests pin down both the silent empty result for texts of the wrong length and the failure
 * result, the text "1" with a Message alert.
 */
#include "clock/ClockTexts.h"

#include <climits>
#include <cstdio>
#include <gtest/gtest.h>

using namespace plumtick;

namespace {

// Turns a DayHalf into a word so that EXPECT_STREQ prints readable halves when a case fails;
// Unchanged breaks out of the switch to the final return.
const char* halfName(DayHalf half)
{
    switch (half) {
    case DayHalf::Am:
        return "a.m.";
    case DayHalf::Pm:
        return "p.m.";
    case DayHalf::Unchanged:
        break;
    }
    return "unchanged";
}

} // namespace

// leadingNumber skips leading whitespace, takes one optional sign only when a digit follows
// directly, and stops at the first non-digit. Values beyond the int range saturate to INT_MAX or
// INT_MIN instead of overflowing, and text with no digits gives 0, as "- 3" and "+-3" do.
TEST(ClockTexts, LeadingNumber)
{
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {" 3", 3},
        {"\t\n 42x", 42},
        {"17:45:00", 17},
        {"05:45:00", 5},
        {"-1:00:00", -1},
        {"+7:00", 7},
        {"-", 0},
        {"+-3", 0},
        {"- 3", 0},
        {"12 34", 12},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", INT_MAX},
        {"99999999999999999999999999", INT_MAX},
        {"-99999999999999999999999999", INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(leadingNumber(c.text), c.expected) << '"' << c.text << '"';
}

// Only digits, '-', '.' and ',' are accepted, in any order and number, so "--..,," passes and the
// empty text counts as numeric; spaces, '+', 'e' and ':' fail.
TEST(ClockTexts, NumericText)
{
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"", true},       {"0123456789", true}, {"1,5", true}, {"-2.5", true},
        {"--..,,", true}, {" 1", false},        {"1 ", false}, {"+1", false},
        {"1e3", false},   {"12:00", false},     {"ą", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isNumericText(c.text), c.expected) << '"' << c.text << '"';
}

// Hour 0 becomes 12 a.m., 12 stays 12 p.m., and 13 to 23 become 1 to 11 p.m.; the seconds are
// always written as 00, so "08:15:42" gives "08:15:00".
TEST(ClockTexts, To12Hour)
{
    const struct {
        const char* text;
        const char* expected;
        DayHalf half;
    } cases[] = {
        {"17:45:00", "05:45:00", DayHalf::Pm}, {"00:30:00", "12:30:00", DayHalf::Am},
        {"12:05:00", "12:05:00", DayHalf::Pm}, {"09:10:00", "09:10:00", DayHalf::Am},
        {"00:00:00", "12:00:00", DayHalf::Am}, {"12:00:00", "12:00:00", DayHalf::Pm},
        {"23:59:00", "11:59:00", DayHalf::Pm}, {"08:15:42", "08:15:00", DayHalf::Am},
    };
    for (const auto& c : cases) {
        const TwelveHourTime t = to12Hour(c.text);
        EXPECT_EQ(t.text, c.expected) << c.text;
        EXPECT_STREQ(halfName(t.half), halfName(c.half)) << c.text;
        EXPECT_EQ(t.alertMessage, std::nullopt) << c.text;
    }
}

// The reverse mapping: 12 a.m. gives hour 00, 12 p.m. stays 12, and any other p.m. hour adds 12,
// so 01:15 p.m. gives "13:15:00".
TEST(ClockTexts, To24Hour)
{
    const struct {
        const char* text;
        bool pm;
        const char* expected;
    } cases[] = {
        {"05:45:00", true, "17:45:00"},  {"12:30:00", false, "00:30:00"},
        {"12:30:00", true, "12:30:00"},  {"11:59:00", true, "23:59:00"},
        {"12:00:00", false, "00:00:00"}, {"12:00:00", true, "12:00:00"},
        {"01:15:00", true, "13:15:00"},  {"07:05:00", false, "07:05:00"},
    };
    for (const auto& c : cases) {
        const TwentyFourHourTime t = to24Hour(c.text, c.pm);
        EXPECT_EQ(t.text, c.expected) << c.text << (c.pm ? " p.m." : " a.m.");
        EXPECT_EQ(t.alertMessage, std::nullopt) << c.text;
    }
}

// A stored time shown in 12-hour form and saved again unchanged comes back
// as the same time text.
TEST(ClockTexts, EveryMinuteOfTheDaySurvivesTheRoundTrip)
{
    // Runs all 1440 minutes: to12Hour must give an hour from 1 to 12 with Am before noon, and
    // to24Hour with that half must give back the exact stored text.
    for (int h = 0; h < 24; ++h) {
        for (int m = 0; m < 60; ++m) {
            // Nine bytes hold the eight characters plus the terminating null that snprintf writes.
            char stored[9];
            std::snprintf(stored, sizeof stored, "%02d:%02d:00", h, m);
            const TwelveHourTime shown = to12Hour(stored);
            ASSERT_EQ(shown.alertMessage, std::nullopt) << stored;
            ASSERT_EQ(shown.half, h < 12 ? DayHalf::Am : DayHalf::Pm) << stored;
            const int hour12 = leadingNumber(shown.text);
            ASSERT_TRUE(hour12 >= 1 && hour12 <= 12) << stored << " -> " << shown.text;
            const TwentyFourHourTime saved = to24Hour(shown.text, shown.half == DayHalf::Pm);
            ASSERT_EQ(saved.text, stored);
            ASSERT_EQ(saved.alertMessage, std::nullopt) << stored;
        }
    }
}

// All five texts give an empty text, an Unchanged half and no alert, in both directions and for
// either half.
TEST(ClockTexts, WrongLengthGivesTheEmptyTextWithoutAlert)
{
    // The last one is 7 characters in 8 bytes: lengths count characters.
    for (const char* text : {"", "1:00:00", "017:45:00", "12:00", "1ą:00:0"}) {
        const TwelveHourTime t12 = to12Hour(text);
        EXPECT_EQ(t12.text, "") << text;
        EXPECT_EQ(t12.half, DayHalf::Unchanged) << text;
        EXPECT_EQ(t12.alertMessage, std::nullopt) << text;
        for (bool pm : {false, true}) {
            const TwentyFourHourTime t24 = to24Hour(text, pm);
            EXPECT_EQ(t24.text, "") << text;
            EXPECT_EQ(t24.alertMessage, std::nullopt) << text;
        }
    }
}

// The half stays Unchanged here, unlike the damaged hours below where a half has already been
// chosen. Each direction raises its own message: ConversionProblem from to12Hour,
// ConversionProblemAgain from to24Hour.
TEST(ClockTexts, HourMinusOneFailsBeforeAnyButtonIsChecked)
{
    const TwelveHourTime t12 = to12Hour("-1:00:00");
    EXPECT_EQ(t12.text, "1");
    EXPECT_EQ(t12.half, DayHalf::Unchanged);
    EXPECT_EQ(t12.alertMessage, Message::ConversionProblem);
    for (bool pm : {false, true}) {
        const TwentyFourHourTime t24 = to24Hour("-1:00:00", pm);
        EXPECT_EQ(t24.text, "1");
        EXPECT_EQ(t24.alertMessage, Message::ConversionProblemAgain);
    }
}

// Any other damaged hour is refused only once the built text is not 8
// characters long, after the half of the day has been chosen.
TEST(ClockTexts, DamagedHourFailsOnTheBuiltLength)
{
    // "-5:00:00" comes out as Am and "123:45:6" as Pm, so the half is set before the length check
    // refuses the built text; both still give "1" with ConversionProblem.
    const struct {
        const char* text;
        DayHalf half;
    } cases[] = {{"-5:00:00", DayHalf::Am}, {"123:45:6", DayHalf::Pm}};
    for (const auto& c : cases) {
        const TwelveHourTime t = to12Hour(c.text);
        EXPECT_EQ(t.text, "1") << c.text;
        EXPECT_EQ(t.half, c.half) << c.text;
        EXPECT_EQ(t.alertMessage, Message::ConversionProblem) << c.text;
    }
    const struct {
        const char* text;
        bool pm;
    } cases24[] = {{"-5:00:00", false}, {"99:00:00", true}};
    // to24Hour fails the same way for hours -5 and 99, giving "1" with ConversionProblemAgain
    // whatever the pm flag.
    for (const auto& c : cases24) {
        const TwentyFourHourTime t = to24Hour(c.text, c.pm);
        EXPECT_EQ(t.text, "1") << c.text;
        EXPECT_EQ(t.alertMessage, Message::ConversionProblemAgain) << c.text;
    }
}

// The name is the part after the last '/' or '\\', whichever comes later. A final extension is
// dropped only when it has one to four characters and the name does not begin with that dot, so
// "app.tar.gz" loses only ".gz". ".exe", ".bashrc", "bin." and "tool.AppImage" are kept whole, and
// a path ending in a separator gives empty text.
TEST(ClockTexts, ProgramDisplayName)
{
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"C:\\Windows\\notepad.exe", "notepad"},
        {"D:\\Narzędzia\\kopia.bat", "kopia"},
        {"notepad.exe", "notepad"},
        {"C:\\a\\b.exe", "b"},
        {"C:\\Program Files\\Notes\\notes.exe", "notes"},
        {"/usr/bin/gedit", "gedit"},
        {"/bin/ls", "ls"},
        {"ls", "ls"},
        {"/home/u/.local/run.sh", "run"},
        {"/home/u/.bashrc", ".bashrc"},
        {".exe", ".exe"},
        {"/opt/app.tar.gz", "app.tar"},
        {"/opt/tool.AppImage", "tool.AppImage"},
        {"/home/u/zadanie.żółw", "zadanie"},        // four characters in seven bytes
        {"/home/u/zadanie.żółwi", "zadanie.żółwi"}, // five characters
        {"/home/u/bin.", "bin."},
        {"/mix\\of/both\\x.py", "x"},
        {"/home/u/bin/", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(programDisplayName(c.path), c.expected) << c.path;
}

// A valid MM/DD/YY text gives the three-letter English day, and 02/29/12 is valid because 2012 is
// a leap year. An impossible date, month 14, an empty text or '-' separators give empty text.
TEST(ClockTexts, EnglishWeekday)
{
    const struct {
        const char* date;
        const char* expected;
    } cases[] = {
        {"12/13/26", "Sun"}, {"12/14/26", "Mon"}, {"12/15/26", "Tue"},
        {"02/29/12", "Wed"}, {"12/17/26", "Thu"}, {"12/18/26", "Fri"},
        {"12/19/26", "Sat"}, {"02/30/12", ""},    {"", ""},
        {"14/12/26", ""},    {"12-14-26", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(englishWeekday(c.date), c.expected) << c.date;
}

// Characters are taken by position and reordered, with "20" put before the two-digit year; a date
// without a weekday leaves that spot empty, as for 30 February.
TEST(ClockTexts, StartDateDisplay)
{
    const struct {
        const char* date;
        const char* polish;
        const char* english;
    } cases[] = {
        {"12/14/26", "Od Pn, 14.12.2026", "Begin from 12/14/2026, Mon"},
        {"02/29/12", "Od Śr, 29.02.2012", "Begin from 02/29/2012, Wed"},
        {"02/30/12", "Od , 30.02.2012", "Begin from 02/30/2012, "},
        // Texts the callers never pass: missing characters are left out.
        {"", "Od , ..20", "Begin from //20, "},
        {"12/14/2", "Od , 14.12.202", "Begin from 12/14/202, "},
        {"12/14/2026", "Od Pn, 14.12.2020", "Begin from 12/14/2020, Mon"},
        {"ąę/14/26", "Od , 14.ąę.2026", "Begin from ąę/14/2026, "},
    };
    // From "12/14/2026" only the two characters after the second slash are kept, so the year reads
    // 2020 and the weekday is that of 14 December 2020, a Monday.
    for (const auto& c : cases) {
        EXPECT_EQ(startDateDisplay(c.date, Language::Polish), c.polish) << c.date;
        EXPECT_EQ(startDateDisplay(c.date, Language::English), c.english) << c.date;
    }
}
