/*
 * Converts between the stored time and date texts and the forms the windows show, measuring
 * lengths in characters through the UTF-8 helpers. The 12-hour and 24-hour conversions read the
 * hour with leadingNumber and rebuild the text with buildTime. They refuse any result that is not
 * eight characters long and return "1" with a message instead.
 */
#include "clock/ClockTexts.h"

#include "store/DateRules.h"
#include "store/Utf8Text.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <utility>

namespace plumtick {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// "05", "12", and for a damaged hour "0-5" or "111", which the callers' length
// check then refuses.
std::string twoDigitHour(long long hour)
{
    std::string text = std::to_string(hour);
    return hour < 10 ? "0" + text : text;
}

// Hour, then the minutes (the text's fourth and fifth characters), then ":00".
std::string buildTime(long long hour, std::string_view text)
{
    return twoDigitHour(hour) + ":" + std::string(characters(text, 3, 2)) + ":00";
}

} // namespace

int leadingNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long value = 0;
    // Capping at each step keeps value at most limit * 10 + 9, well inside long long. For a minus
    // sign the limit is one more than INT_MAX, so negating it gives exactly INT_MIN.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(limit, value * 10 + (text[i] - '0'));
    return static_cast<int>(negative ? -value : value);
}

bool isNumericText(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == ',' || c == '.' || c == '-';
    });
}

TwelveHourTime to12Hour(std::string_view timeText)
{
    if (characterCount(timeText) != 8)
        return {"", DayHalf::Unchanged, std::nullopt};
    const long long h = leadingNumber(timeText);
    // A text starting with "-1" reads as -1 and fails here. Another negative hour, such as -5,
    // builds "0-5:30:00", which is nine characters long and fails at the length check below.
    if (h == -1)
        return {"1", DayHalf::Unchanged, Message::ConversionProblem};
    const DayHalf half = h < 12 ? DayHalf::Am : DayHalf::Pm;
    long long shown = h;
    if (h == 0)
        shown = 12;
    else if (h > 12)
        shown = h - 12;
    // For "13:45:12": h = 13, p.m., shown hour 1, built "01:45:00". For "00:05:30": a.m., shown
    // hour 12, built "12:05:00".
    std::string built = buildTime(shown, timeText);
    if (characterCount(built) != 8)
        return {"1", half, Message::ConversionProblem};
    return {std::move(built), half, std::nullopt};
}

TwentyFourHourTime to24Hour(std::string_view text, bool pm)
{
    if (characterCount(text) != 8)
        return {"", std::nullopt};
    long long h = leadingNumber(text);
    if (h == -1)
        return {"1", Message::ConversionProblemAgain};
    // "12:30:00" stays at hour 12 with p.m. and becomes "00:30:00" with a.m.; "01:15:00" with p.m.
    // becomes "13:15:00".
    if (pm && h != 12)
        h += 12;
    else if (!pm && h == 12)
        h = 0;
    std::string built = buildTime(h, text);
    if (characterCount(built) != 8)
        return {"1", Message::ConversionProblemAgain};
    return {std::move(built), std::nullopt};
}

std::string programDisplayName(std::string_view path)
{
    // Both separators are single bytes that never occur inside a UTF-8
    // sequence, so byte searches are safe here.
    const size_t separator = path.find_last_of("/\\");
    std::string_view name = separator == std::string_view::npos ? path : path.substr(separator + 1);
    // A leading dot names a hidden file (".bashrc"); it starts no extension.
    const size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot > 0) {
        const size_t extension = characterCount(name.substr(dot + 1));
        // Lengths are counted in characters. "C:\Tools\notepad.exe" gives "notepad" and
        // "archive.tar.gz" gives "archive.tar", while "setup.backup1", whose ending is seven
        // characters long, keeps it.
        if (extension >= 1 && extension <= 4)
            name = name.substr(0, dot);
    }
    return std::string(name);
}

std::string englishWeekday(std::string_view dateText)
{
    // By std::chrono's C encoding: Sunday 0 ... Saturday 6.
    static constexpr std::array<std::string_view, 7> Names = {"Sun", "Mon", "Tue", "Wed",
                                                              "Thu", "Fri", "Sat"};
    const auto day = parseDateText(dateText);
    if (!day)
        return {};
    return std::string(Names[std::chrono::weekday{std::chrono::sys_days{*day}}.c_encoding()]);
}

std::string startDateDisplay(std::string_view dateText, Language language)
{
    const std::string prefix = message(Message::BeginFrom, language, ClockFormat::Hours24);
    const std::string month(characters(dateText, 0, 2));
    const std::string day(characters(dateText, 3, 2));
    // Character positions 0, 3 and 6 of "mm/dd/yy" give the month, the day and the two-digit year;
    // both captions always write the century as "20".
    const std::string year(characters(dateText, 6, 2));
    if (language == Language::English)
        return prefix + month + "/" + day + "/20" + year + ", " + englishWeekday(dateText);
    // The Polish caption puts the weekday code first and writes the date as day.month.year, unlike
    // the English month/day/year.
    return prefix + weekdayCode(dateText) + ", " + day + "." + month + ".20" + year;
}

} // namespace plumtick
