/*
 * Renders the ten reminder slots of a hive key for "list" and "show": a width-fitted table,
 * one-line summaries, labelled values, or JSON objects. Every read goes through the text, number
 * and flag helpers, which give nothing for an absent value, so absence shows as an empty cell, a
 * missing line or null. The table and the summary share slotRow, and all four forms take the next
 * firing from next, which runs the due rules on a SlotSnapshot. Text bound for the terminal passes
 * through terminalText before it is measured; JSON strings go through jsonString.
 */
#include "SlotListing.h"

#include "PrintedText.h"
#include "editor/TaskTable.h"
#include "engine/DueRules.h"
#include "engine/MessageLines.h"
#include "language/Catalogue.h"
#include "language/CommandTexts.h"
#include "platform/Clock.h"
#include "store/DateRules.h"
#include "store/RegKey.h"
#include "store/SlotSnapshot.h"
#include "store/Slots.h"
#include "store/Utf8Text.h"
#include "store/ValueNames.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <vector>

namespace plumtick::ctl {

namespace {

// Indexed in step with WeekdayStems, Monday first, so one index d names the same day in the stored
// stem, the JSON key and the English title.
constexpr std::array<std::string_view, 7> EnglishDays = {"mon", "tue", "wed", "thu",
                                                         "fri", "sat", "sun"};
constexpr std::array<std::string_view, 7> EnglishDayTitles = {"Mon", "Tue", "Wed", "Thu",
                                                              "Fri", "Sat", "Sun"};

// Absent becomes the bare JSON literal null; present becomes a quoted, escaped string.
std::string orNull(const std::optional<std::string>& text)
{
    return text ? jsonString(*text) : "null";
}

// Existence is checked first so an absent value yields nothing instead of a read; reading the
// stored value is left to the key.
std::optional<std::string> text(const RegKey& key, std::string_view stemName, int slot)
{
    const auto name = valueName(stemName, slot);
    if (!key.exists(name))
        return std::nullopt;
    return key.readText(name);
}

std::optional<int> number(const RegKey& key, std::string_view stemName, int slot)
{
    const auto name = valueName(stemName, slot);
    if (!key.exists(name))
        return std::nullopt;
    return key.readNumber(name);
}

std::optional<bool> flag(const RegKey& key, std::string_view stemName, int slot)
{
    const auto name = valueName(stemName, slot);
    if (!key.exists(name))
        return std::nullopt;
    return key.readFlag(name);
}

// Any stored value counts, day flags included, even without a time; this is what tells a
// "disarmed" slot from an "empty" one.
bool holdsAnything(const RegKey& key, int slot)
{
    for (const std::string_view s : {stem::Time, stem::RepeatTime, stem::StartDate, stem::FiredDate,
                                     stem::Message, stem::Program, stem::Mode, stem::Shutdown})
        if (key.exists(valueName(s, slot)))
            return true;
    return std::any_of(WeekdayStems.begin(), WeekdayStems.end(),
                       [&](std::string_view s) { return key.exists(valueName(s, slot)); });
}

// Armed is tested first; a slot that is not armed but holds any value is "disarmed".
std::string state(const RegKey& key, int slot)
{
    if (isArmed(key, slot))
        return "armed";
    return holdsAnything(key, slot) ? "disarmed" : "empty";
}

// "17:45" of "17:45:00", "17:45:30" as it is (only a task file brings
// seconds); a damaged time as stored.
std::string shortTime(const std::string& time)
{
    // Only an eight-character time that parses is shortened: "17:45:00" has ":00" from index 5 and
    // becomes "17:45"; anything else is returned unchanged.
    if (characterCount(time) != 8 || !parseTimeText(time))
        return time;
    return time.substr(5) == ":00" ? time.substr(0, 5) : time;
}

// "2026-12-14" of "12/14/26"; a damaged date as stored.
std::string isoDate(const std::string& date)
{
    // A date that does not parse is returned as stored; a parsed one is printed zero-padded, year
    // first.
    const auto day = parseDateText(date);
    if (!day)
        return date;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", int(day->year()), unsigned(day->month()),
                  unsigned(day->day()));
    return buf;
}

std::array<bool, 7> days(const RegKey& key, int slot)
{
    std::array<bool, 7> set{};
    for (std::size_t d = 0; d < WeekdayStems.size(); ++d)
        set[d] = flag(key, WeekdayStems[d], slot).value_or(false);
    return set;
}

// Stored mode numbers to the JSON words; an unknown number gives null here, while repeatText shows
// the number itself.
std::optional<std::string> repeatName(const std::optional<int>& mode)
{
    if (!mode)
        return std::nullopt;
    switch (*mode) {
    case int(Mode::Once):
        return "once";
    case int(Mode::EveryDay):
        return "daily";
    case int(Mode::Weekdays):
        return "days";
    default:
        return std::nullopt;
    }
}

std::string repeatText(const RegKey& key, int slot, Language language)
{
    const auto mode = number(key, stem::Mode, slot);
    if (!mode)
        return {};
    switch (*mode) {
    case int(Mode::Once):
        return commandText(CommandText::ModeOnce, language);
    case int(Mode::EveryDay):
        return commandText(CommandText::ModeEveryDay, language);
    // The chosen days are joined straight onto the ModeDays text with commas and no spaces: Monday
    // and Wednesday add "Mon,Wed" in English, and the stored stem names in other languages.
    case int(Mode::Weekdays): {
        std::string text = commandText(CommandText::ModeDays, language);
        const auto set = days(key, slot);
        std::string_view comma;
        for (std::size_t d = 0; d < set.size(); ++d)
            if (set[d]) {
                text += comma;
                text += language == Language::English ? EnglishDayTitles[d] : WeekdayStems[d];
                comma = ",";
            }
        return text;
    }
    default:
        return std::to_string(*mode);
    }
}

// Precedence: a program value that exists at all wins, then a set shutdown flag, then a non-empty
// message; otherwise no action.
std::optional<std::string> action(const RegKey& key, int slot)
{
    if (key.exists(valueName(stem::Program, slot)))
        return "program";
    if (flag(key, stem::Shutdown, slot).value_or(false))
        return "shutdown";
    if (!text(key, stem::Message, slot).value_or("").empty())
        return "message";
    return std::nullopt;
}

// When the slot fires next, by the due check's rules at the clock's moment.
std::optional<ZonedTime> next(const RegKey& key, int slot, const DateRules& dates)
{
    const auto wallClock = nextFiring(SlotSnapshot::read(key, slot), dates);
    if (!wallClock)
        return std::nullopt;
    return zonedTime(*wallClock);
}

// "2026-12-14T18:30:00+01:00".
std::string isoMoment(const ZonedTime& moment)
{
    // The sign is written apart from the magnitude: an offset of 3600 seconds gives 60 minutes and
    // "+01:00", and -5400 gives "-01:30".
    const LocalDateTime& t = moment.local;
    const int offset = moment.utcOffsetSeconds;
    const int minutes = (offset < 0 ? -offset : offset) / 60;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", t.year, t.month,
                  t.day, t.hour, t.minute, t.second, offset < 0 ? '-' : '+', minutes / 60,
                  minutes % 60);
    return buf;
}

// "2026-12-14 18:30", for the table.
std::string shortMoment(const ZonedTime& moment)
{
    const LocalDateTime& t = moment.local;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute);
    return buf;
}

// The task text on one line: the table's grid shows a message's lines side by side.
std::string oneLineTask(const RegKey& key, int slot, const Catalogue& catalogue)
{
    return joinLines(splitMessageLines(taskText(key, slot, catalogue)), " ");
}

std::string padded(const std::string& text, std::size_t width)
{
    // Pads by characters, not bytes, so multibyte text lines up; text already as wide as the
    // column gets no padding.
    const std::size_t count = characterCount(text);
    return text + std::string(width > count ? width - count : 0, ' ');
}

using Row = std::array<std::string, 6>;

// A slot's row of the table: number, time (or that it is being edited), start
// date, repeat, the next firing and the task text on one line.
Row slotRow(const RegKey& key, int slot, const Catalogue& catalogue, const DateRules& dates)
{
    const Language language = catalogue.language();
    Row row;
    row[0] = std::to_string(slot);
    // A stored time is shortened; with no time but other values the cell says the slot is
    // disarmed; with nothing it stays empty.
    if (const auto time = text(key, stem::Time, slot))
        row[1] = shortTime(*time);
    else if (holdsAnything(key, slot))
        row[1] = commandText(CommandText::Disarmed, language);
    if (const auto date = text(key, stem::StartDate, slot))
        row[2] = isoDate(*date);
    row[3] = repeatText(key, slot, language);
    if (const auto moment = next(key, slot, dates))
        row[4] = shortMoment(*moment);
    row[5] = oneLineTask(key, slot, catalogue);
    return row;
}

} // namespace

std::string slotTable(const RegKey& key, const Catalogue& catalogue, const DateRules& dates,
                      std::optional<int> width)
{
    const Language language = catalogue.language();
    std::vector<Row> rows;
    // The headings come first so the column widths below also cover them.
    rows.push_back({commandText(CommandText::HeadingSlot, language),
                    commandText(CommandText::HeadingTime, language),
                    commandText(CommandText::HeadingStart, language),
                    commandText(CommandText::HeadingRepeat, language),
                    commandText(CommandText::HeadingNext, language),
                    commandText(CommandText::HeadingTask, language)});
    for (int slot = 1; slot <= SlotCount; ++slot) {
        Row row = slotRow(key, slot, catalogue, dates);
        // Measured and cut as they will be shown.
        for (std::string& cell : row)
            cell = terminalText(cell);
        rows.push_back(std::move(row));
    }

    // Five widths only: the task column is last and is never padded, just fitted.
    std::array<std::size_t, 5> widths{};
    for (const Row& row : rows)
        for (std::size_t c = 0; c < widths.size(); ++c)
            widths[c] = std::max(widths[c], characterCount(row[c]));
    std::size_t used = 0;
    // Each column is followed by a two-space gap, counted into what the task column cannot use.
    for (const std::size_t w : widths)
        used += w + 2;
    // The task column takes what is left, never less than a few characters.
    const int taskWidth = width ? std::max(10, *width - static_cast<int>(used)) : 0;
    const MeasureText measure = [](std::string_view t) { return int(characterCount(t)); };

    std::string table;
    for (const Row& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < widths.size(); ++c)
            line += padded(row[c], widths[c] + 2);
        // The table's rule keeps a text up to its width plus one ellipsis
        // and adds the ellipsis after that.
        line +=
            width ? fitToWidth(row[5], taskWidth - 2 * int(FitEllipsis.size()), measure) : row[5];
        // Trailing padding is dropped, as when the task cell is empty.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        table += line + "\n";
    }
    return table;
}

std::optional<std::string> slotSummary(const RegKey& key, int slot, const Catalogue& catalogue,
                                       const DateRules& dates)
{
    // An empty slot gives nothing, so "set" reports no replacement.
    if (!holdsAnything(key, slot))
        return std::nullopt;
    const Row row = slotRow(key, slot, catalogue, dates);
    std::string summary;
    // Time, start date, repeat and task only; the slot number and next firing are left out, and
    // empty cells are skipped so no comma pairs appear.
    for (const std::size_t cell : {1, 2, 3, 5})
        if (!row[cell].empty())
            summary += (summary.empty() ? "" : ", ") + row[cell];
    return summary;
}

std::string slotListJson(const RegKey& key, const Catalogue& catalogue, const DateRules& dates)
{
    std::string json = "[\n";
    for (int slot = 1; slot <= SlotCount; ++slot) {
        json += "  " + slotJson(key, slot, catalogue, dates);
        // A comma after every object but the last keeps the array valid JSON.
        json += slot < SlotCount ? ",\n" : "\n";
    }
    return json + "]\n";
}

std::string slotValues(const RegKey& key, int slot, const Catalogue& catalogue,
                       const DateRules& dates)
{
    const Language language = catalogue.language();
    const auto label = [&](CommandText id) { return commandText(id, language); };
    std::vector<std::pair<std::string, std::string>> shown;
    // Values are shown as stored, not shortened or converted, in a fixed order.
    const auto textValue = [&](std::string_view stemName, CommandText id) {
        if (const auto value = text(key, stemName, slot))
            shown.emplace_back(label(id), *value);
    };
    textValue(stem::Time, CommandText::LabelTime);
    textValue(stem::RepeatTime, CommandText::LabelRepeatTime);
    textValue(stem::StartDate, CommandText::LabelStartDate);
    textValue(stem::FiredDate, CommandText::LabelFiredDate);
    textValue(stem::Message, CommandText::LabelMessage);
    textValue(stem::Program, CommandText::LabelProgram);
    if (const auto value = number(key, stem::Mode, slot))
        shown.emplace_back(label(CommandText::LabelMode), std::to_string(*value));
    if (const auto value = flag(key, stem::Shutdown, slot))
        shown.emplace_back(label(CommandText::LabelShutdown), *value ? "1" : "0");
    for (std::size_t d = 0; d < WeekdayStems.size(); ++d)
        if (const auto value = flag(key, WeekdayStems[d], slot))
            shown.emplace_back(language == Language::English ? EnglishDayTitles[d]
                                                             : WeekdayStems[d],
                               *value ? "1" : "0");
    // The next-firing line always appears, with the NoNext text when nothing is due.
    const auto moment = next(key, slot, dates);
    shown.emplace_back(label(CommandText::HeadingNext),
                       moment ? isoMoment(*moment) : label(CommandText::NoNext));

    // The values in one column; a message's further lines start there too.
    std::size_t width = 0;
    for (const auto& [name, value] : shown)
        width = std::max(width, characterCount(name) + 2);
    std::string lines;
    for (const auto& [name, value] : shown) {
        // Further lines of a value start with this indent, so they align under the first line's
        // value.
        const std::string indent = "\n" + std::string(width, ' ');
        std::string line =
            padded(name + ":", width) + terminalText(joinLines(splitMessageLines(value), indent));
        while (line.back() == ' ')
            line.pop_back();
        lines += line + "\n";
    }
    return lines;
}

std::string slotJson(const RegKey& key, int slot, const Catalogue& catalogue,
                     const DateRules& dates)
{
    const auto boolean = [](const std::optional<bool>& value) {
        return value ? std::string(*value ? "true" : "false") : std::string("null");
    };
    const auto timeValue = [&](std::string_view stemName) {
        const auto time = text(key, stemName, slot);
        return orNull(time ? std::optional(shortTime(*time)) : std::nullopt);
    };
    const auto dateValue = [&](std::string_view stemName) {
        const auto date = text(key, stemName, slot);
        return orNull(date ? std::optional(isoDate(*date)) : std::nullopt);
    };
    const auto mode = number(key, stem::Mode, slot);
    const auto moment = next(key, slot, dates);

    std::string days = "[";
    std::string_view comma;
    // The days list is filled only in weekday mode; dayFlags below always lists all seven, null
    // where absent, so a script sees the stored flags whatever the mode.
    const auto chosen = mode == int(Mode::Weekdays) ? ctl::days(key, slot) : std::array<bool, 7>{};
    for (std::size_t d = 0; d < chosen.size(); ++d)
        if (chosen[d]) {
            days += std::string(comma) + jsonString(EnglishDays[d]);
            comma = ", ";
        }
    days += "]";
    std::string dayFlags = "{";
    for (std::size_t d = 0; d < WeekdayStems.size(); ++d)
        dayFlags += std::string(d ? ", " : "") + jsonString(EnglishDays[d]) + ": " +
                    boolean(flag(key, WeekdayStems[d], slot));
    dayFlags += "}";

    // Values here are already JSON text; the keys are escaped as they are joined, and this vector
    // fixes their order.
    const std::vector<std::pair<std::string_view, std::string>> members = {
        {"slot", std::to_string(slot)},
        {"state", jsonString(state(key, slot))},
        {"time", timeValue(stem::Time)},
        {"repeatTime", timeValue(stem::RepeatTime)},
        {"start", dateValue(stem::StartDate)},
        {"startDate", dateValue(stem::StartDate)},
        {"firedDate", dateValue(stem::FiredDate)},
        {"next", moment ? jsonString(isoMoment(*moment)) : "null"},
        {"repeat", orNull(repeatName(mode))},
        {"mode", mode ? std::to_string(*mode) : "null"},
        {"days", days},
        {"dayFlags", dayFlags},
        {"action", orNull(action(key, slot))},
        {"task", jsonString(taskText(key, slot, catalogue))},
        {"message", orNull(text(key, stem::Message, slot))},
        {"program", orNull(text(key, stem::Program, slot))},
        {"shutdown", boolean(flag(key, stem::Shutdown, slot))},
    };
    std::string json = "{";
    for (std::size_t m = 0; m < members.size(); ++m)
        json +=
            std::string(m ? ", " : "") + jsonString(members[m].first) + ": " + members[m].second;
    return json + "}";
}

} // namespace plumtick::ctl
