#include "engine/DueRules.h"

#include "store/DateRules.h"
#include "store/RegistryError.h"
#include "store/SlotSnapshot.h"
#include "store/Utf8Text.h"
#include "store/ValueNames.h"

#include <algorithm>
#include <chrono>
#include <variant>
#include <vector>

namespace plumtick {

namespace {

using namespace std::chrono;

constexpr size_t TextLength = 8;
constexpr int MinutesPerDay = 24 * 60;
// Every weekday comes round within a week, and a day already fired on
// passes one more.
constexpr int DaysLookedAhead = 8;

// The start date, slot time and repeat time are fixed-form texts: their
// length is counted in characters, as the editor counts them.
bool hasTextLength(const std::string& text)
{
    return characterCount(text) == TextLength;
}

// Today's weekday flag exists and is true; a flag that cannot be read counts
// as not chosen.
bool isTodayChosen(const SlotSnapshot& slot, const DateRules& dates)
{
    const auto& flag = slot.value(weekdayCode(weekday{sys_days{dates.todayDate()}}));
    const int* number = flag ? std::get_if<int>(&*flag) : nullptr;
    return number && *number != 0;
}

// A clock that stands at one moment, for asking the rules about it.
class StandingClock final : public Clock {
public:
    explicit StandingClock(LocalDateTime t) : m_now(t) {}
    LocalDateTime now() const override { return m_now; }

private:
    LocalDateTime m_now;
};

LocalDateTime atMinute(year_month_day day, int minute)
{
    return {int(day.year()),
            int(unsigned(day.month())),
            int(unsigned(day.day())),
            minute / 60,
            minute % 60,
            0};
}

// The first minute of the day at which a stored time counts as reached: the
// rules compare the time with the clock cut to the minute. Nothing for a
// time that is never reached.
std::optional<int> reachedFrom(const SlotSnapshot& slot, std::string_view stem)
{
    const auto* text = slot.value(stem) ? std::get_if<std::string>(&*slot.value(stem)) : nullptr;
    if (!text)
        return std::nullopt;
    const auto seconds = parseTimeText(*text);
    if (!seconds)
        return std::nullopt;
    const int minute = (*seconds + 59) / 60;
    return minute < MinutesPerDay ? std::optional(minute) : std::nullopt;
}

// Due and not fired that day, as the due check and the firing judge it at
// that moment; a value it cannot read keeps the slot from firing.
bool firesAt(const SlotSnapshot& slot, const LocalDateTime& t)
{
    const StandingClock clock(t);
    const DateRules rules(clock);
    try {
        return isSlotDue(slot, rules) && !hasFiredOn(slot, rules.today());
    } catch (const RegistryError&) {
        return false;
    }
}

} // namespace

bool isSlotDue(const SlotSnapshot& slot, const DateRules& dates)
{
    if (!slot.has(stem::StartDate) && !slot.has(stem::Time))
        return false;
    const std::string start = slot.text(stem::StartDate);
    if (!hasTextLength(start))
        return false;
    // A slot under edit has lost its time and ends here.
    const std::string time = slot.text(stem::Time);
    if (!hasTextLength(time))
        return false;
    if (!slot.has(stem::Mode))
        return false;

    // A postponed note returns at its repeat time, whatever the date or mode.
    if (slot.has(stem::RepeatTime)) {
        const std::string repeat = slot.text(stem::RepeatTime);
        return hasTextLength(repeat) && dates.timeReached(repeat);
    }

    const Comparison startDay = dates.compareWithToday(start);
    if (startDay == Comparison::ToCome)
        return false;
    const int mode = slot.number(stem::Mode);
    // A one-time slot missed while the computer was off fires at once.
    if (mode == int(Mode::Once))
        return startDay == Comparison::Passed || dates.timeReached(time);
    if (startDay != Comparison::Equal && startDay != Comparison::Passed)
        return false;
    if (mode == int(Mode::EveryDay))
        return dates.timeReached(time);
    if (mode == int(Mode::Weekdays))
        return dates.timeReached(time) && isTodayChosen(slot, dates);
    return false;
}

bool hasFiredOn(const SlotSnapshot& slot, std::string_view dateText)
{
    return slot.text(stem::FiredDate) == dateText;
}

std::optional<LocalDateTime> nextFiring(const SlotSnapshot& slot, const DateRules& dates)
{
    const LocalDateTime now = dates.clock().now();
    if (firesAt(slot, now))
        return now;

    // Within a day, the clock decides only through "time reached", and
    // whether a slot has fired only by the day: once due, a slot stays due
    // until the day ends. So the first moment of a day at which it fires is
    // midnight, its time or its repeat time, whichever comes first and fires.
    std::vector<int> minutes = {0};
    for (const std::string_view s : {stem::Time, stem::RepeatTime})
        if (const auto minute = reachedFrom(slot, s))
            minutes.push_back(*minute);
    std::sort(minutes.begin(), minutes.end());

    // The days from today, and those from a start date yet to come.
    const sys_days today{dates.todayDate()};
    std::vector<sys_days> days;
    for (int d = 0; d <= DaysLookedAhead; ++d)
        days.push_back(today + std::chrono::days{d});
    const auto& startValue = slot.value(stem::StartDate);
    const auto* startText = startValue ? std::get_if<std::string>(&*startValue) : nullptr;
    if (const auto start = startText ? parseDateText(*startText) : std::nullopt;
        start && sys_days{*start} > today)
        for (int d = 0; d <= DaysLookedAhead; ++d)
            days.push_back(sys_days{*start} + std::chrono::days{d});

    const int nowMinute = now.hour * 60 + now.minute;
    for (const sys_days day : days)
        for (const int minute : minutes) {
            if (day == today && minute <= nowMinute)
                continue;
            const LocalDateTime t = atMinute(year_month_day{day}, minute);
            if (firesAt(slot, t))
                return t;
        }
    return std::nullopt;
}

} // namespace plumtick
