/*
 * Checks the calendar month model through its public calls. Stepping by month or year clamps the
 * day to the target month's length, a date that does not exist leaves the shown date alone, and
 * selection refuses days outside the month. The week grid puts each day under its Monday-first
 * weekday column, and selectedCell finds the cell that dayAt reported. The free helpers
 * calendarYears and monthName are checked too, the first against a fake clock. Every month is
 * built through shown and read back through ymd.
 */
#include "clock/CalendarMonth.h"

#include "FakeClock.h"

#include <gtest/gtest.h>

using namespace plumtick;
using namespace std::chrono;

namespace {

// Builds a month showing the given date; chrono's year/month/day operator forms the year_month_day
// handed to show.
CalendarMonth shown(int y, int m, int d)
{
    CalendarMonth month;
    month.show(year{y} / m / d);
    return month;
}

// Numbers are written without zero padding, so 14 January 2027 reads "2027-1-14", the form of the
// expected texts below.
std::string ymd(const CalendarMonth& month)
{
    return std::to_string(month.year()) + "-" + std::to_string(month.month()) + "-" +
           std::to_string(month.day());
}

} // namespace

TEST(CalendarMonth, StepsCrossTheYearAndKeepARealDay)
{
    // Each case starts from y-m-d and steps `steps` months, forward when positive and back when
    // negative, then names the date expected afterwards.
    const struct {
        int y, m, d;
        int steps; // months forward (negative: back)
        const char* expected;
    } cases[] = {
        {2026, 12, 14, 1, "2027-1-14"},
        {2027, 1, 14, -1, "2026-12-14"},
        {2026, 5, 15, 12, "2027-5-15"},
        {2026, 5, 15, -12, "2025-5-15"},
        {2027, 1, 31, 1, "2027-2-28"},
        {2028, 1, 31, 1, "2028-2-29"},
        {2026, 3, 31, -1, "2026-2-28"},
        {2026, 10, 31, 1, "2026-11-30"},
        {2026, 12, 31, -3, "2026-9-30"},
        // The day a short month cut stays cut in the months after it.
        {2027, 1, 31, 2, "2027-3-28"},
    };
    // Only one of the two loops runs for a given sign. For 31 January 2027 and two steps, the
    // first step clamps to 28 February (2027 is not a leap year), and the second step keeps day
    // 28, giving 28 March rather than 31.
    for (const auto& c : cases) {
        CalendarMonth month = shown(c.y, c.m, c.d);
        for (int i = 0; i < c.steps; ++i)
            month.nextMonth();
        for (int i = 0; i > c.steps; --i)
            month.previousMonth();
        EXPECT_EQ(ymd(month), c.expected) << c.y << "-" << c.m << "-" << c.d << " by " << c.steps;
        // date().ok() confirms the result names a real day, never for instance 31 November.
        EXPECT_TRUE(month.date().ok());
    }
}

// 29 February 2028 moved to 2029 clamps to the 28th, while years 0 and 10000 are refused and leave
// the whole date unchanged.
TEST(CalendarMonth, SetYearKeepsMonthAndARealDay)
{
    const struct {
        int y, m, d;
        int newYear;
        const char* expected;
    } cases[] = {
        {2026, 3, 14, 2030, "2030-3-14"}, {2028, 2, 29, 2029, "2029-2-28"},
        {2026, 2, 28, 2028, "2028-2-28"}, {2026, 12, 31, 2027, "2027-12-31"},
        {2026, 3, 14, 0, "2026-3-14"},    {2026, 3, 14, 10000, "2026-3-14"},
    };
    for (const auto& c : cases) {
        CalendarMonth month = shown(c.y, c.m, c.d);
        month.setYear(c.newYear);
        EXPECT_EQ(ymd(month), c.expected) << c.newYear;
    }
}

// 29 February 2027 does not exist, so show ignores it and the month keeps showing 14 December
// 2026.
TEST(CalendarMonth, InvalidDateIsNotShown)
{
    CalendarMonth month = shown(2026, 12, 14);
    month.show(year{2027} / 2 / 29);
    EXPECT_EQ(ymd(month), "2026-12-14");
}

// Every case starts in February 2027, a 28-day month. A refused call returns false and keeps the
// day: 25 moved by 7 would be 32 and stays 25, while 8 moved by -7 reaches exactly 1 and is
// accepted.
TEST(CalendarMonth, SelectionStaysInsideTheMonth)
{
    const struct {
        int from;
        int select; // 0: move by `by` instead
        int by;
        bool accepted;
        int day;
    } cases[] = {
        {10, 28, 0, true, 28}, {10, 29, 0, false, 10}, {10, -1, 0, false, 10},
        {27, 0, 1, true, 28},  {28, 0, 1, false, 28},  {25, 0, 7, false, 25},
        {3, 0, -7, false, 3},  {8, 0, -7, true, 1},    {1, 0, -1, false, 1},
    };
    for (const auto& c : cases) {
        CalendarMonth month = shown(2027, 2, c.from); // 28 days
        // A non-zero select calls selectDay; zero calls moveSelection by `by` instead.
        const bool accepted = c.select ? month.selectDay(c.select) : month.moveSelection(c.by);
        EXPECT_EQ(accepted, c.accepted) << c.from << " " << c.select << " " << c.by;
        EXPECT_EQ(month.day(), c.day) << c.from << " " << c.select << " " << c.by;
        EXPECT_EQ(month.month(), 2);
    }
}

// Every day of every month sits in exactly one cell, in its weekday's column
// (Monday first), and the selected day's cell is found again.
TEST(CalendarMonth, GridPlacesEveryDayUnderItsWeekday)
{
    // Scans every month of 2026 to 2030 row by row: days must appear as 1, 2, 3 with no gap, and
    // empty cells return 0.
    for (int y = 2026; y <= 2030; ++y) {
        for (int m = 1; m <= 12; ++m) {
            CalendarMonth month = shown(y, m, 1);
            int seen = 0;
            int previous = 0;
            for (int week = 0; week < CalendarMonth::Weeks; ++week) {
                for (int column = 0; column < CalendarMonth::Columns; ++column) {
                    const int d = month.dayAt({week, column});
                    if (d == 0)
                        continue;
                    ++seen;
                    EXPECT_EQ(d, previous + 1) << y << "-" << m;
                    previous = d;
                    const weekday wd{sys_days{year{y} / m / d}};
                    // ISO encoding numbers Monday 1 to Sunday 7, so column 0 is Monday and column
                    // 6 is Sunday.
                    EXPECT_EQ(column, int(wd.iso_encoding()) - 1) << y << "-" << m << "-" << d;
                    // Selecting each day and asking for selectedCell must give back the cell where
                    // dayAt found it, so both calls share one layout.
                    ASSERT_TRUE(month.selectDay(d));
                    EXPECT_EQ(month.selectedCell(), (CalendarMonth::Cell{week, column}));
                }
            }
            // The count must equal lastDay, so no day of the month is left out of the grid.
            EXPECT_EQ(seen, month.lastDay()) << y << "-" << m;
        }
    }
    // December 2026 starts on a Tuesday and ends on a Thursday.
    const CalendarMonth december = shown(2026, 12, 14);
    // The Tuesday start leaves row 0, column 0 empty, and 31 lands in row 4, column 3, a Thursday.
    // Cells off the grid, such as row -1, column 7 or row 6, give 0 rather than failing.
    EXPECT_EQ(december.dayAt({0, 0}), 0);
    EXPECT_EQ(december.dayAt({0, 1}), 1);
    EXPECT_EQ(december.dayAt({4, 3}), 31);
    EXPECT_EQ(december.dayAt({4, 4}), 0);
    EXPECT_EQ(december.dayAt({-1, 0}), 0);
    EXPECT_EQ(december.dayAt({0, 7}), 0);
    EXPECT_EQ(december.dayAt({6, 0}), 0);
}

// dateText writes month/day/two-digit year with zero padding, so 9 January 2011 becomes
// "01/09/11".
TEST(CalendarMonth, DateTextOfTheSelectedDay)
{
    const struct {
        int y, m, d;
        const char* text;
    } cases[] = {
        {2027, 3, 5, "03/05/27"},
        {2011, 1, 9, "01/09/11"},
        {2026, 12, 14, "12/14/26"},
        {2030, 10, 31, "10/31/30"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(c.y, c.m, c.d).dateText(), c.text);
}

// calendarYears offers five consecutive years starting at the clock's current year: the last
// second of 2026 still starts at 2026, and 1 January 2027 gives 2027 to 2031.
TEST(CalendarMonth, YearsOfferedStartThisYear)
{
    test::FakeClock clock({2026, 12, 31, 23, 59, 59});
    EXPECT_EQ(calendarYears(clock), (std::array<int, 5>{2026, 2027, 2028, 2029, 2030}));
    clock.setDate(2027, 1, 1);
    EXPECT_EQ(calendarYears(clock)[0], 2027);
    EXPECT_EQ(calendarYears(clock)[4], 2031);
}

// Month numbers outside 1 to 12 give empty text in both languages.
TEST(CalendarMonth, MonthNames)
{
    const struct {
        int month;
        const char* polish;
        const char* english;
    } cases[] = {
        {1, "Styczeń", "January"},
        {2, "Luty", "February"},
        {4, "Kwiecień", "April"},
        {10, "Październik", "October"},
        {12, "Grudzień", "December"},
        {0, "", ""},
        {13, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(monthName(c.month, Language::Polish), c.polish) << c.month;
        EXPECT_EQ(monthName(c.month, Language::English), c.english) << c.month;
    }
}
