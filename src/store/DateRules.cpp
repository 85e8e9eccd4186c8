/*
 * Reads and writes the stored date texts "mm/dd/yy" and time texts "hh:mm:ss", and compares them
 * with the local date and time of the injected Clock. numberFields splits a text into short
 * unsigned decimal fields, which parseDateText and parseTimeText check for width and range.
 * DateRules reads the clock afresh on each call, compares times to the minute with seconds zero,
 * and reads a weekday flag from a RegKey.
 */
#include "store/DateRules.h"

#include "platform/Clock.h"
#include "store/RegKey.h"
#include "store/RegistryError.h"
#include "store/ValueNames.h"

#include <charconv>
#include <cstdio>
#include <vector>

namespace plumtick {

namespace {

using namespace std::chrono;

// Splits on the separator into fields of one to four decimal digits.
std::optional<std::vector<int>> numberFields(std::string_view text, char separator,
                                             std::vector<size_t>& widths)
{
    std::vector<int> fields;
    size_t start = 0;
    while (true) {
        // find gives npos when no separator is left; min turns that into the text's end, so the
        // last field runs to the end.
        const size_t end = std::min(text.find(separator, start), text.size());
        const std::string_view part = text.substr(start, end - start);
        // Refuses empty fields ("1//24", a trailing separator, empty text) and values above 9999.
        if (part.empty() || part.size() > 4)
            return std::nullopt;
        int value = 0;
        const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The sign test refuses "-5", which from_chars would read.
        if (ec != std::errc() || ptr != part.data() + part.size() || part[0] == '-' ||
            part[0] == '+')
            return std::nullopt;
        fields.push_back(value);
        widths.push_back(part.size());
        if (end == text.size())
            return fields;
        start = end + 1;
    }
}

// Passed means the current value is later than the given one.
Comparison compare(long long given, long long current)
{
    if (current > given)
        return Comparison::Passed;
    if (current < given)
        return Comparison::ToCome;
    return Comparison::Equal;
}

} // namespace

std::optional<year_month_day> parseDateText(std::string_view text)
{
    std::vector<size_t> widths;
    const auto fields = numberFields(text, '/', widths);
    // Month and day take one or two digits, the year two or four: "1/5/24" is read, "01/05/024" is
    // not.
    if (!fields || fields->size() != 3 || widths[0] > 2 || widths[1] > 2 ||
        (widths[2] != 2 && widths[2] != 4))
        return std::nullopt;
    // "12/31/99" means 2099, never 1999.
    const int y = widths[2] == 2 ? 2000 + (*fields)[2] : (*fields)[2];
    const year_month_day day{year{y}, month{unsigned((*fields)[0])},
                             std::chrono::day{unsigned((*fields)[1])}};
    // ok() refuses impossible days: "02/29/23" fails, "02/29/24" passes.
    if (!day.ok())
        return std::nullopt;
    return day;
}

std::optional<int> parseTimeText(std::string_view text)
{
    std::vector<size_t> widths;
    const auto fields = numberFields(text, ':', widths);
    // Seconds may be left out: "7:05" gives 25500.
    if (!fields || fields->size() < 2 || fields->size() > 3)
        return std::nullopt;
    for (size_t w : widths)
        if (w > 2)
            return std::nullopt;
    const int h = (*fields)[0], m = (*fields)[1], s = fields->size() == 3 ? (*fields)[2] : 0;
    if (h > 23 || m > 59 || s > 59)
        return std::nullopt;
    // "23:59:59" gives 86399, the largest value.
    return h * 3600 + m * 60 + s;
}

std::string formatDateText(year_month_day day)
{
    char buf[16];
    // Only the last two year digits are written, so the text reads back as the same day for the
    // years 2000 to 2099.
    std::snprintf(buf, sizeof buf, "%02u/%02u/%02d", unsigned(day.month()), unsigned(day.day()),
                  int(day.year()) % 100);
    return buf;
}

std::string formatTimeText(int seconds)
{
    char buf[16];
    // The hour wraps at a day: 90000 seconds prints "01:00:00".
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", seconds / 3600 % 24, seconds / 60 % 60,
                  seconds % 60);
    return buf;
}

std::string weekdayCode(weekday day)
{
    // iso_encoding: Monday 1 ... Sunday 7, the order of the weekday stems.
    return std::string(WeekdayStems[day.iso_encoding() - 1]);
}

std::string weekdayCode(std::string_view dateText)
{
    const auto day = parseDateText(dateText);
    return day ? weekdayCode(weekday{sys_days{*day}}) : std::string();
}

year_month_day DateRules::todayDate() const
{
    const LocalDateTime t = m_clock.now();
    return year_month_day{year{t.year}, month{unsigned(t.month)}, day{unsigned(t.day)}};
}

std::string DateRules::today() const
{
    return formatDateText(todayDate());
}

std::string DateRules::now() const
{
    const LocalDateTime t = m_clock.now();
    return formatTimeText(t.hour * 3600 + t.minute * 60);
}

Comparison DateRules::compareWithToday(std::string_view dateText) const
{
    const auto given = parseDateText(dateText);
    if (!given)
        return Comparison::CannotCompare;
    // Days since the epoch, so the comparison is by whole days across month and year ends.
    return compare(sys_days{*given}.time_since_epoch().count(),
                   sys_days{todayDate()}.time_since_epoch().count());
}

Comparison DateRules::compareWithNow(std::string_view timeText) const
{
    // "7:05:00" has seven characters and is refused here, though parseTimeText would read it.
    if (timeText.size() != 8)
        return Comparison::CannotCompare;
    const auto given = parseTimeText(timeText);
    if (!given)
        return Comparison::CannotCompare;
    const LocalDateTime t = m_clock.now();
    // Now has seconds zero: "10:15:30" stays ToCome through 10:15 and is Passed from 10:16.
    return compare(*given, t.hour * 3600 + t.minute * 60);
}

bool DateRules::timeReached(std::string_view timeText) const
{
    const Comparison c = compareWithNow(timeText);
    return c == Comparison::Passed || c == Comparison::Equal;
}

bool DateRules::weekdayTest(const RegKey& key, int slot) const
{
    try {
        const auto name = valueName(weekdayCode(weekday{sys_days{todayDate()}}), slot);
        // A flag that is not there gives false without being read.
        return key.exists(name) && key.readFlag(name);
    } catch (const RegistryError&) {
        // Only a RegistryError is turned into false; any other exception goes on to the caller.
        return false;
    }
}

} // namespace plumtick
