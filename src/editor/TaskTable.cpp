/*
 * Builds what the task table shows for each slot and the lines of the printed report. taskRow
 * joins taskText, fitted to the column by fitToWidth, with spokenTask, and gives a row only for an
 * armed slot. spokenTask adds the time from spokenTime and the repetition from spokenRepeat to the
 * one-line task text. fitToWidth turns any exception from the measure into FitProblem, while the
 * other functions let registry errors reach the caller.
 */
#include "editor/TaskTable.h"

#include "clock/ClockTexts.h"
#include "engine/MessageLines.h"
#include "language/AccessibleNames.h"
#include "language/Catalogue.h"
#include "language/CommandTexts.h"
#include "store/DateRules.h"
#include "store/RegKey.h"
#include "store/Slots.h"
#include "store/ValueNames.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace plumtick {

namespace {

// Bytes of the UTF-8 character that starts at pos; a stray byte counts as one
// character, so a damaged text is still cut somewhere.
size_t characterLength(std::string_view text, size_t pos)
{
    // The lead byte alone decides the length; a continuation byte or an invalid lead falls through
    // as one byte.
    const auto lead = static_cast<unsigned char>(text[pos]);
    size_t length = 1;
    if ((lead & 0xE0) == 0xC0)
        length = 2;
    else if ((lead & 0xF0) == 0xE0)
        length = 3;
    else if ((lead & 0xF8) == 0xF0)
        length = 4;
    // Clamped to the bytes left, so a sequence cut short at the end of the text never reaches past
    // it.
    return std::min(length, text.size() - pos);
}

} // namespace

std::string fitToWidth(std::string_view text, int width, const MeasureText& measure)
{
    try {
        // The ellipsis's own width is added, so with width 100 and " ..." at 20 the limit is 120.
        const int limit = width + measure(FitEllipsis);
        if (measure(text) <= limit)
            return std::string(text);
        // The text is cut after the first character that brings it to the
        // limit. A longer prefix is never narrower than a shorter one, so the
        // cut is searched by halving among the character boundaries: a long
        // text of narrow characters costs a few dozen measurements, not one
        // per character.
        std::vector<size_t> ends;
        // ends holds each character's starting offset, beginning with 0, so the search can also
        // pick the empty prefix.
        for (size_t end = 0; end < text.size(); end += characterLength(text, end))
            ends.push_back(end);
        // The whole text is known to reach the limit.
        ends.push_back(text.size());
        size_t low = 0;
        size_t high = ends.size() - 1;
        // Finds the first boundary whose prefix measures at least the limit: prefixes of 110, 118
        // and 125 against 120 cut after the character that reaches 125.
        while (low < high) {
            const size_t middle = low + (high - low) / 2;
            if (measure(text.substr(0, ends[middle])) < limit)
                low = middle + 1;
            else
                high = middle;
        }
        std::string fitted(text.substr(0, ends[low]));
        fitted += FitEllipsis;
        return fitted;
    } catch (const std::exception&) {
        return std::string(FitProblem);
    }
}

std::string taskText(const RegKey& key, int slot, const Catalogue& catalogue)
{
    std::string text = key.readText(valueName(stem::Message, slot));
    const std::string shutdown = valueName(stem::Shutdown, slot);
    // The flag is read only when it exists, so a slot without a shutdown value keeps its message.
    if (key.exists(shutdown) && key.readFlag(shutdown))
        text = catalogue.isEnglish() ? catalogue(Message::ShuttingDown) : "Wyłącz komputer.";
    const std::string program = valueName(stem::Program, slot);
    // Checked after the shutdown, so a program replaces both the message and the shutdown text.
    if (key.exists(program))
        text = catalogue(Message::RunProgram) + programDisplayName(key.readText(program));
    return text;
}

namespace {

// "07:15", or "07:15 a.m." on the 12-hour clock; a damaged time as stored.
std::string spokenTime(const std::string& time, ClockFormat clock)
{
    // Anything but an eight-character time that parses is spoken exactly as stored.
    if (time.size() != 8 || !parseTimeText(time))
        return time;
    if (clock == ClockFormat::Hours24)
        return time.substr(0, 5);
    const TwelveHourTime twelve = to12Hour(time);
    // When the 12-hour form is not eight characters, the first five characters of the 24-hour time
    // are spoken instead.
    if (twelve.text.size() != 8)
        return time.substr(0, 5);
    return twelve.text.substr(0, 5) + (twelve.half == DayHalf::Pm ? " p.m." : " a.m.");
}

std::string spokenRepeat(const RegKey& key, int slot, Language language)
{
    const std::string mode = valueName(stem::Mode, slot);
    if (!key.exists(mode))
        return {};
    // A mode number outside the three known modes gives no repeat text, like a missing mode.
    switch (key.readNumber(mode)) {
    case int(Mode::Once):
        return commandText(CommandText::ModeOnce, language);
    case int(Mode::EveryDay):
        return commandText(CommandText::ModeEveryDay, language);
    case int(Mode::Weekdays): {
        std::string text = commandText(CommandText::ModeDays, language);
        // Empty before the first checked day, so a separator only ever goes between two day names.
        std::string_view comma;
        for (size_t day = 0; day < WeekdayStems.size(); ++day) {
            const std::string flag = valueName(WeekdayStems[day], slot);
            if (key.exists(flag) && key.readFlag(flag)) {
                text += comma;
                text += weekdayName(int(day), language);
                comma = ", ";
            }
        }
        return text;
    }
    default:
        return {};
    }
}

} // namespace

std::string spokenTask(const RegKey& key, int slot, const Catalogue& catalogue)
{
    std::string spoken;
    for (const char c : taskText(key, slot, catalogue)) {
        if (c == '\r' || c == '\n') {
            // A run of line breaks, CR LF included, becomes a single space, and none is put at the
            // very start.
            if (!spoken.empty() && spoken.back() != ' ')
                spoken += ' ';
        } else {
            spoken += c;
        }
    }
    // Also strips trailing spaces that were already in the message itself.
    while (!spoken.empty() && spoken.back() == ' ')
        spoken.pop_back();
    for (const std::string& part :
         {spokenTime(key.readText(valueName(stem::Time, slot)), catalogue.clockFormat()),
          spokenRepeat(key, slot, catalogue.language())}) {
        // A missing mode or an empty time adds neither a part nor a ", ".
        if (part.empty())
            continue;
        if (!spoken.empty())
            spoken += ", ";
        spoken += part;
    }
    return spoken;
}

std::optional<TaskRow> taskRow(const RegKey& key, int slot, const Catalogue& catalogue,
                               const MeasureText& measure)
{
    if (!isArmed(key, slot))
        return std::nullopt;
    return TaskRow{" " + std::to_string(slot),
                   " " + fitToWidth(taskText(key, slot, catalogue), TaskColumnWidth, measure),
                   spokenTask(key, slot, catalogue)};
}

std::optional<int> rowSlot(std::string_view numberText)
{
    if (numberText.empty())
        return std::nullopt;
    return leadingNumber(numberText);
}

std::vector<std::string> taskReportLines(const RegKey& key, const Catalogue& catalogue)
{
    // The two leading empty lines are part of the report only when at least one slot is listed.
    std::vector<std::string> lines{"", ""};
    bool listed = false;
    for (int slot = 1; slot <= SlotCount; ++slot) {
        // Every slot is read, not only the armed ones; only an empty message leaves a slot out.
        const std::string message = key.readText(valueName(stem::Message, slot));
        if (message.empty())
            continue;
        listed = true;
        lines.push_back(catalogue(Message::TaskNumber) + std::to_string(slot) + ":");
        for (auto& line : splitMessageLines(message))
            lines.push_back(std::move(line));
        lines.emplace_back();
    }
    if (!listed)
        lines.clear();
    return lines;
}

} // namespace plumtick
