#pragma once

#include "language/Catalogue.h"

#include <array>
#include <chrono>
#include <string>

namespace plumtick {

class Clock;

// The month the calendar window shows and the day selected in it. Every
// change keeps a real date: a day the new month lacks becomes that month's
// last day, so the month, the year and the grid always agree.
class CalendarMonth {
public:
    static constexpr int Weeks = 6;   // rows of days in the grid
    static constexpr int Columns = 7; // Monday to Sunday

    // A cell of the grid: week 0..5 from the top, column 0..6 from Monday.
    struct Cell {
        int week;
        int column;
        bool operator==(const Cell&) const = default;
    };

    // The month of the date, with that day selected. An invalid date
    // changes nothing.
    void show(std::chrono::year_month_day date);

    int year() const { return int(m_date.year()); }
    int month() const { return int(unsigned(m_date.month())); }
    int day() const { return int(unsigned(m_date.day())); }
    std::chrono::year_month_day date() const { return m_date; }
    int lastDay() const;

    // One month back or forward; from January and December into the year
    // before or after.
    void previousMonth();
    void nextMonth();
    // The same month and day in another year (1..9999); other years are ignored.
    void setYear(int year);

    // Selects a day of the shown month; false, and nothing changes, when the
    // month has no such day.
    bool selectDay(int day);
    // Moves the selection by a number of days, staying in the shown month;
    // false, and nothing changes, when that would leave it.
    bool moveSelection(int days);

    // The day shown in a cell; 0 for a cell that shows no day of the month.
    int dayAt(Cell cell) const;
    // The cell of the selected day.
    Cell selectedCell() const;

    // The selected day as a date text "mm/dd/yy".
    std::string dateText() const;

private:
    // Blank cells before the 1st in the first week.
    int leadingBlanks() const;
    void moveTo(std::chrono::year_month month);

    std::chrono::year_month_day m_date{std::chrono::year{2000}, std::chrono::January,
                                       std::chrono::day{1}};
};

// The years the calendar offers: this year and the four after it.
std::array<int, 5> calendarYears(const Clock& clock);

// "Styczeń" ... "Grudzień" or "January" ... "December"; empty outside 1..12.
std::string monthName(int month, Language language);

} // namespace plumtick
