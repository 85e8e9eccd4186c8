#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace plumtick {

class Clock;
class RegKey;

// Result of comparing a stored date or time with today or now.
enum class Comparison : int {
    CannotCompare = 0, // wrong length, or not a valid date or time
    Passed = 1,
    ToCome = 2,
    Equal = 3,
};

// Date text "mm/dd/yy" (yy means 20yy) to a calendar day.
std::optional<std::chrono::year_month_day> parseDateText(std::string_view text);
// Time text "hh:mm:ss" (24-hour) to seconds after midnight.
std::optional<int> parseTimeText(std::string_view text);

std::string formatDateText(std::chrono::year_month_day day);
std::string formatTimeText(int secondsAfterMidnight);

// "Pn" ... "Nd" for a date text; empty when it cannot be read.
std::string weekdayCode(std::string_view dateText);
std::string weekdayCode(std::chrono::weekday day);

// The date and time rules every part of the program shares, on one clock.
class DateRules {
public:
    explicit DateRules(const Clock& clock) : m_clock(clock) {}

    std::chrono::year_month_day todayDate() const;
    // Today as a date text.
    std::string today() const;
    // The time of day cut to the minute, with seconds "00".
    std::string now() const;

    Comparison compareWithToday(std::string_view dateText) const;
    // Only texts of exactly eight characters compare; dates play no part.
    Comparison compareWithNow(std::string_view timeText) const;
    // Passed or equal.
    bool timeReached(std::string_view timeText) const;
    // True when today's weekday flag of the slot exists and is true; any
    // error while reading gives false.
    bool weekdayTest(const RegKey& key, int slot) const;

    const Clock& clock() const { return m_clock; }

private:
    const Clock& m_clock;
};

} // namespace plumtick
