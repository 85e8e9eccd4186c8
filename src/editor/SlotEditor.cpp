#include "editor/SlotEditor.h"

#include "clock/ClockTexts.h"
#include "language/Catalogue.h"
#include "store/DateRules.h"
#include "store/RegKey.h"
#include "store/RegistryError.h"
#include "store/Slots.h"
#include "store/Transaction.h"
#include "store/Utf8Text.h"

#include <algorithm>
#include <utility>

namespace plumtick {

namespace {

constexpr std::string_view NoProgramPolish = "Uruchom program ...";
constexpr std::string_view NoProgramEnglish = "Run application ...";

// The store keeps CR LF between lines, the memo gives and takes "\n".
std::string toMemoText(std::string_view stored)
{
    std::string text;
    text.reserve(stored.size());
    for (size_t i = 0; i < stored.size(); ++i)
        if (!(stored[i] == '\r' && i + 1 < stored.size() && stored[i + 1] == '\n'))
            text += stored[i];
    return text;
}

std::string toStoredText(std::string_view memo)
{
    std::string text;
    text.reserve(memo.size() + memo.size() / 16);
    for (size_t i = 0; i < memo.size(); ++i) {
        if (memo[i] == '\n' && (i == 0 || memo[i - 1] != '\r'))
            text += '\r';
        text += memo[i];
    }
    return text;
}

std::string runCaption(std::string_view program, const Catalogue& catalogue)
{
    return catalogue(Message::RunProgram) + programDisplayName(program);
}

// The hour and minute boxes take digits only. The numeric text test would let
// "1." or "-5" through, and the time built from them ("1.:30:00") is stored
// but can never be due. An empty box passes here and is caught by the
// length check that follows.
bool inRange(std::string_view box, int low, int high)
{
    if (!std::all_of(box.begin(), box.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const int value = leadingNumber(box);
    return value >= low && value <= high;
}

// The slot number M of another slot that already shuts the computer down.
std::optional<int> otherShutdownSlot(const RegKey& key, int slot)
{
    for (int other = 1; other <= SlotCount; ++other) {
        if (other == slot)
            continue;
        const auto name = valueName(stem::Shutdown, other);
        if (key.exists(name) && key.readFlag(name))
            return other;
    }
    return std::nullopt;
}

void deleteIfExists(RegKey& key, const std::string& name)
{
    if (key.exists(name))
        key.deleteValue(name);
}

SaveOutcome refusedSave(std::string alert, SaveOutcome::Focus focus = SaveOutcome::Focus::None)
{
    SaveOutcome outcome;
    outcome.alert = std::move(alert);
    outcome.focus = focus;
    return outcome;
}

struct EntryCheck {
    std::string time;                   // the time text to store, 24-hour
    std::optional<SaveOutcome> refusal; // set when the entries are refused
};

// The checks that need nothing stored: hour, minute, a.m. / p.m., and that
// the term has not passed.
EntryCheck checkEntries(const SlotFields& fields, const DateRules& dates,
                        const Catalogue& catalogue)
{
    using Focus = SaveOutcome::Focus;
    const bool twelveHour = catalogue.clockFormat() == ClockFormat::Hours12;

    if (!inRange(fields.hour, twelveHour ? 1 : 0, twelveHour ? 12 : 23))
        return {{}, refusedSave(catalogue(Message::IncorrectTime), Focus::Hour)};
    if (!inRange(fields.minute, 0, 59))
        return {{}, refusedSave(catalogue(Message::IncorrectTime), Focus::Minute)};
    // Both boxes need two characters: "7" makes a time text of the wrong length.
    std::string time = fields.hour + ":" + fields.minute + ":00";
    if (characterCount(time) != 8)
        return {{}, refusedSave(catalogue(Message::IncorrectTime))};
    if (twelveHour) {
        if (!fields.am && !fields.pm)
            return {{}, refusedSave(catalogue(Message::AmOrPm))};
        TwentyFourHourTime stored = to24Hour(time, fields.pm);
        if (stored.alertMessage)
            return {{}, refusedSave(catalogue(*stored.alertMessage))};
        time = std::move(stored.text);
    }
    // The current minute counts as still to come; a date that cannot be read
    // is let through.
    const Comparison day = dates.compareWithToday(fields.startDate);
    if (day == Comparison::Passed ||
        (day == Comparison::Equal && dates.compareWithNow(time) == Comparison::Passed))
        return {{}, refusedSave(catalogue(Message::TermPassed))};
    return {std::move(time), std::nullopt};
}

// Another slot already shuts the computer down, or the shutdown comes with a
// message.
std::optional<std::string> shutdownRefusal(const RegKey& key, int slot, const SlotFields& fields,
                                           const Catalogue& catalogue)
{
    if (!fields.shutdown)
        return std::nullopt;
    // Only one slot may shut the computer down.
    if (const auto other = otherShutdownSlot(key, slot))
        return catalogue(Message::ShutdownAlreadyInSlot) + std::to_string(*other) + ".";
    if (!fields.message.empty())
        return catalogue(Message::NoMessageWithShutdown);
    return std::nullopt;
}

// A program comes with a message.
std::optional<std::string> programRefusal(const SlotFields& fields, const Catalogue& catalogue)
{
    if (!fields.program.empty() && !fields.message.empty())
        return catalogue(Message::NoMessageWithProgram);
    return std::nullopt;
}

// The writes of a save, in their order, once the entries have been checked;
// the two refusals above come after the start date has been written.
SaveOutcome writeSlot(RegKey& key, int slot, const SlotFields& fields, const std::string& time,
                      const Catalogue& catalogue)
{
    key.writeText(valueName(stem::StartDate, slot), fields.startDate);
    deleteIfExists(key, valueName(stem::FiredDate, slot));
    deleteIfExists(key, valueName(stem::RepeatTime, slot));

    if (auto refusal = shutdownRefusal(key, slot, fields, catalogue))
        return refusedSave(std::move(*refusal));
    key.writeFlag(valueName(stem::Shutdown, slot), fields.shutdown);

    SaveOutcome outcome;
    if (!fields.program.empty()) {
        if (auto refusal = programRefusal(fields, catalogue))
            return refusedSave(std::move(*refusal));
        key.writeText(valueName(stem::Program, slot), fields.program);
        outcome.hideMemo = true;
    }

    try {
        key.writeText(valueName(stem::Time, slot), time);
        key.writeText(valueName(stem::Message, slot), toStoredText(fields.message));
        key.writeNumber(valueName(stem::Mode, slot), static_cast<int>(fields.mode));
        for (size_t day = 0; day < WeekdayStems.size(); ++day)
            key.writeFlag(valueName(WeekdayStems[day], slot), fields.days[day]);
    } catch (const RegistryError&) {
        outcome.alert = catalogue(Message::CannotWriteData);
        return outcome;
    }
    outcome.saved = true;
    return outcome;
}

// Every refusal before anything is written, and the slot's other values
// removed in the same change.
SaveOutcome saveWholeSlot(RegKey& key, int slot, const SlotFields& fields, const std::string& time,
                          const Catalogue& catalogue)
{
    if (auto refusal = shutdownRefusal(key, slot, fields, catalogue))
        return refusedSave(std::move(*refusal));
    if (auto refusal = programRefusal(fields, catalogue))
        return refusedSave(std::move(*refusal));
    try {
        Transaction change(key);
        clearSlotValues(key, slot);
        SaveOutcome outcome = writeSlot(key, slot, fields, time, catalogue);
        // A write that failed takes the whole change back.
        if (!outcome.saved)
            throw RegistryError(RegistryError::Kind::WriteFailed, outcome.alert);
        return outcome;
    } catch (const RegistryError&) {
        return refusedSave(catalogue(Message::CannotWriteData));
    }
}

} // namespace

LoadOutcome loadSlot(const RegKey& key, int slot, const DateRules& dates,
                     const Catalogue& catalogue, SlotFields& fields)
{
    fields.memoVisible = true;
    fields.clockShown = false;
    fields.hour.clear();
    fields.minute.clear();
    fields.am = false;
    fields.pm = false;

    std::string time;
    if (const auto name = valueName(stem::Time, slot); key.exists(name)) {
        time = key.readText(name);
        fields.clockShown = true;
        if (catalogue.clockFormat() == ClockFormat::Hours12) {
            const TwelveHourTime shown = to12Hour(time);
            // The half of the day is checked even when the conversion then fails.
            if (shown.half != DayHalf::Unchanged) {
                fields.am = shown.half == DayHalf::Am;
                fields.pm = shown.half == DayHalf::Pm;
            }
            if (shown.alertMessage)
                return {*shown.alertMessage};
            time = shown.text;
        }
    }
    if (characterCount(time) == 8) {
        fields.hour = std::string(characters(time, 0, 2));
        fields.minute = std::string(characters(time, 3, 2));
    }

    if (const auto name = valueName(stem::StartDate, slot); key.exists(name)) {
        fields.startDate = key.readText(name);
        if (characterCount(fields.startDate) != 8)
            return {Message::DateProblem};
    } else {
        fields.startDate = dates.today();
    }
    fields.startDateCaption = startDateDisplay(fields.startDate, catalogue.language());

    if (const auto name = valueName(stem::Mode, slot); key.exists(name)) {
        // Any other number leaves the previous choice checked.
        switch (const int stored = key.readNumber(name)) {
        case int(Mode::Once):
        case int(Mode::EveryDay):
        case int(Mode::Weekdays):
            fields.mode = static_cast<Mode>(stored);
            break;
        default:
            break;
        }
    } else {
        fields.mode = Mode::Once;
    }

    fields.message = toMemoText(key.readText(valueName(stem::Message, slot)));

    fields.days.fill(false);
    for (size_t day = 0; day < WeekdayStems.size(); ++day)
        if (const auto name = valueName(WeekdayStems[day], slot); key.exists(name))
            fields.days[day] = key.readFlag(name);

    fields.shutdown = false;
    if (const auto name = valueName(stem::Shutdown, slot); key.exists(name) && key.readFlag(name)) {
        fields.shutdown = true;
        fields.memoVisible = false;
    }

    if (const auto name = valueName(stem::Program, slot); key.exists(name)) {
        fields.program = key.readText(name);
        fields.programCaption = runCaption(fields.program, catalogue);
        fields.memoVisible = false;
    } else {
        fields.program.clear();
        fields.programCaption = programCaption({}, catalogue);
    }
    return {};
}

void markChanged(RegKey& key, int slot)
{
    deleteIfExists(key, valueName(stem::Time, slot));
}

SaveOutcome saveSlot(RegKey& key, int slot, const SlotFields& fields, const DateRules& dates,
                     const Catalogue& catalogue, SaveScope scope)
{
    EntryCheck checked = checkEntries(fields, dates, catalogue);
    if (checked.refusal)
        return std::move(*checked.refusal);
    if (scope == SaveScope::WholeSlot)
        return saveWholeSlot(key, slot, fields, checked.time, catalogue);

    // One change: a crash leaves the slot as it was or as saved. A refusal
    // below keeps what was written before it, as it always has.
    bool writing = true;
    try {
        Transaction change(key);
        SaveOutcome outcome = writeSlot(key, slot, fields, checked.time, catalogue);
        writing = false;
        return outcome;
    } catch (const RegistryError&) {
        if (writing)
            throw;
        // The commit itself was refused (disk full): nothing was stored.
        return refusedSave(catalogue(Message::CannotWriteData));
    }
}

ShownValues shownValues(const RegKey& key, int slot)
{
    ShownValues stored;
    const auto add = [&](std::string_view stemName, bool text) {
        const auto name = valueName(stemName, slot);
        if (!key.exists(name))
            return;
        try {
            stored.values.push_back(name + (text ? "=t:" + key.readText(name)
                                                 : "=n:" + std::to_string(key.readNumber(name))));
        } catch (const RegistryError&) {
            stored.values.push_back(name);
        }
    };
    for (const auto s : {stem::Time, stem::StartDate, stem::Message, stem::Program})
        add(s, true);
    for (const auto s : {stem::Mode, stem::Shutdown})
        add(s, false);
    for (const auto s : WeekdayStems)
        add(s, false);
    return stored;
}

std::optional<int> newTaskSlot(const RegKey& key)
{
    for (int slot = 1; slot <= SlotCount; ++slot)
        if (!isArmed(key, slot))
            return slot;
    return std::nullopt;
}

std::array<bool, SlotCount> armedSlots(const RegKey& key)
{
    std::array<bool, SlotCount> armed{};
    for (int slot = 1; slot <= SlotCount; ++slot)
        armed[static_cast<size_t>(slot - 1)] = isArmed(key, slot);
    return armed;
}

std::string programCaption(std::string_view program, const Catalogue& catalogue)
{
    if (program.empty())
        return std::string(catalogue.isEnglish() ? NoProgramEnglish : NoProgramPolish);
    return runCaption(program, catalogue);
}

} // namespace plumtick
