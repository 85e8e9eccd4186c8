/*
 * Keeps one valid date as the calendar's shown month and selected day, and lays that month on a
 * six-by-seven grid that starts on Monday. Month and year changes go through moveTo, which clamps
 * the day to the new month's length. Day changes go through selectDay, which refuses days outside
 * the month, and the grid positions follow from the weekday of the 1st.
 */
#include "clock/CalendarMonth.h"

#include "platform/Clock.h"
#include "store/DateRules.h"

#include <algorithm>
#include <string_view>

namespace plumtick {

namespace ch = std::chrono;

void CalendarMonth::show(ch::year_month_day date)
{
    if (date.ok())
        m_date = date;
}

int CalendarMonth::lastDay() const
{
    return int(
        unsigned(ch::year_month_day_last{m_date.year(), ch::month_day_last{m_date.month()}}.day()));
}

void CalendarMonth::moveTo(ch::year_month month)
{
    const ch::day last =
        ch::year_month_day_last{month.year(), ch::month_day_last{month.month()}}.day();
    // The clamp keeps the date real: 31 January moved forward becomes 28 February in a common year
    // and 29 February in a leap year.
    m_date = ch::year_month_day{month.year(), month.month(), std::min(m_date.day(), last)};
}

void CalendarMonth::previousMonth()
{
    moveTo(m_date.year() / m_date.month() - ch::months{1});
}

void CalendarMonth::nextMonth()
{
    moveTo(m_date.year() / m_date.month() + ch::months{1});
}

void CalendarMonth::setYear(int y)
{
    // Outside 1..9999 nothing changes; a selected 29 February moved into a common year becomes the
    // 28th through the clamp in moveTo.
    if (y >= 1 && y <= 9999)
        moveTo(ch::year{y} / m_date.month());
}

bool CalendarMonth::selectDay(int d)
{
    if (d < 1 || d > lastDay())
        return false;
    m_date = ch::year_month_day{m_date.year(), m_date.month(), ch::day{unsigned(d)}};
    return true;
}

bool CalendarMonth::moveSelection(int days)
{
    return selectDay(day() + days);
}

int CalendarMonth::leadingBlanks() const
{
    const ch::weekday first{ch::sys_days{m_date.year() / m_date.month() / 1}};
    // iso_encoding runs from Monday 1 to Sunday 7, so a month whose 1st is a Sunday has 6 blanks
    // and one starting on a Monday has none.
    return int(first.iso_encoding()) - 1;
}

int CalendarMonth::dayAt(Cell cell) const
{
    if (cell.week < 0 || cell.week >= Weeks || cell.column < 0 || cell.column >= Columns)
        return 0;
    // With 6 blanks, cell (0, 6) gives 0 * 7 + 6 - 6 + 1 = 1, the 1st; cells before it give 0 or
    // less and show no day.
    const int d = cell.week * Columns + cell.column - leadingBlanks() + 1;
    return d >= 1 && d <= lastDay() ? d : 0;
}

CalendarMonth::Cell CalendarMonth::selectedCell() const
{
    const int index = leadingBlanks() + day() - 1;
    // Day 31 after 6 blanks is index 36, which is week 5, column 1; that is why the grid needs six
    // rows.
    return {index / Columns, index % Columns};
}

std::string CalendarMonth::dateText() const
{
    return formatDateText(m_date);
}

std::array<int, 5> calendarYears(const Clock& clock)
{
    const int now = clock.now().year;
    return {now, now + 1, now + 2, now + 3, now + 4};
}

std::string monthName(int month, Language language)
{
    static constexpr std::string_view polish[] = {
        "Styczeń", "Luty",     "Marzec",   "Kwiecień",    "Maj",      "Czerwiec",
        "Lipiec",  "Sierpień", "Wrzesień", "Październik", "Listopad", "Grudzień"};
    static constexpr std::string_view english[] = {"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};
    if (month < 1 || month > 12)
        return {};
    return std::string(language == Language::English ? english[month - 1] : polish[month - 1]);
}

} // namespace plumtick
