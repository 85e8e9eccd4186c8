#include "engine/DueCheck.h"

#include "engine/Firing.h"
#include "engine/HeldAlerts.h"
#include "engine/Ports.h"
#include "language/HiveNotices.h"
#include "platform/Clock.h"
#include "store/DateRules.h"
#include "store/Hive.h"
#include "store/ReadScope.h"
#include "store/RegKey.h"
#include "store/RegistryError.h"
#include "store/SlotSnapshot.h"
#include "store/Utf8Text.h"
#include "store/ValueNames.h"

#include <chrono>
#include <exception>
#include <string>
#include <variant>

namespace plumtick {

namespace {

constexpr size_t TextLength = 8;

// The start date, slot time and repeat time are fixed-form texts: their
// length is counted in characters, as the editor counts them.
bool hasTextLength(const std::string& text)
{
    return characterCount(text) == TextLength;
}

// A value missing or of another type belongs to one slot; anything else is
// the hive itself failing, which the next slots would meet as well.
bool isSlotValueError(const RegistryError& error)
{
    return error.kind() == RegistryError::Kind::WrongType ||
           error.kind() == RegistryError::Kind::Missing;
}

// Clears the running mark however the scan ends.
class RunningMark {
public:
    explicit RunningMark(bool& running) : m_running(running) { m_running = true; }
    ~RunningMark() { m_running = false; }
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;

private:
    bool& m_running;
};

// Today's weekday flag exists and is true; a flag that cannot be read counts
// as not chosen.
bool isTodayChosen(const SlotSnapshot& slot, const DateRules& dates)
{
    const auto& flag =
        slot.value(weekdayCode(std::chrono::weekday{std::chrono::sys_days{dates.todayDate()}}));
    const int* number = flag ? std::get_if<int>(&*flag) : nullptr;
    return number && *number != 0;
}

long long secondsOf(const LocalDateTime& t)
{
    using namespace std::chrono;
    const sys_days date{
        year_month_day(year(t.year), month(unsigned(t.month)), day(unsigned(t.day)))};
    return date.time_since_epoch().count() * 86400LL + t.hour * 3600 + t.minute * 60 + t.second;
}

} // namespace

DueCheck::DueCheck(const RegKey& key, const DateRules& dates, const NoteWindow& note,
                   Firing& firing, HeldAlerts& alerts, const Catalogue& messages)
    : m_key(key), m_dates(dates), m_note(note), m_firing(firing), m_alerts(alerts),
      m_messages(messages)
{
}

bool DueCheck::tick()
{
    if (m_running || m_note.isVisible()) {
        if (m_report)
            m_report(false);
        return false;
    }
    bool deleted = false;
    m_alerts.hold();
    {
        RunningMark mark(m_running);
        deleted = scan();
    }
    if (m_report)
        m_report(true);
    // Only now may a box wait for the user: the checks that run meanwhile
    // fire what is due, and queue their own boxes behind it.
    m_alerts.release();
    return deleted;
}

bool DueCheck::scan()
{
    bool deleted = false;
    std::string failure;
    try {
        // The tick's reads share one read transaction; firing lets go of it,
        // since it writes and may wait on the note.
        ReadScope reads(m_key);
        for (int slot = 1; slot <= SlotCount; ++slot) {
            m_scanSlot = slot;
            try {
                // Judged on one read, and fired as judged.
                std::optional<SlotSnapshot> judged;
                {
                    Hive::BriefWait brief(*m_key.hive());
                    judged = SlotSnapshot::read(m_key, slot);
                }
                if (isDue(*judged)) {
                    ReadScope::Pause firing(reads);
                    deleted = m_firing.fire(*judged) || deleted;
                }
            } catch (const RegistryError& error) {
                if (!isSlotValueError(error))
                    throw;
                bool& reported = m_reported[static_cast<size_t>(slot - 1)];
                if (!reported)
                    m_alerts.showAlert(error.what());
                reported = true;
            }
        }
    } catch (const std::exception& error) {
        // The hive as a whole, or a failure outside the store: the next tick
        // tries again.
        failure = error.what();
    }
    noteOutcome(failure);
    return deleted;
}

void DueCheck::noteOutcome(const std::string& failure)
{
    if (failure.empty()) {
        m_failingSince.reset();
        m_failureTold = false;
        return;
    }
    const long long now = secondsOf(m_dates.clock().now());
    if (!m_failingSince || now < *m_failingSince)
        m_failingSince = now;
    if (m_failureTold || now - *m_failingSince < FailureNoticeSeconds)
        return;
    m_failureTold = true;
    m_alerts.showAlert(hiveUnreadableText(failure, m_messages.language()));
}

bool DueCheck::isDue(const SlotSnapshot& slot) const
{
    if (!slot.has(stem::DataRozp) && !slot.has(stem::Godzina))
        return false;
    const std::string start = slot.text(stem::DataRozp);
    if (!hasTextLength(start))
        return false;
    // A slot under edit has lost its time and ends here.
    const std::string time = slot.text(stem::Godzina);
    if (!hasTextLength(time))
        return false;
    if (!slot.has(stem::Tryb))
        return false;

    // A postponed note returns at its repeat time, whatever the date or mode.
    if (slot.has(stem::GodzinaPowt)) {
        const std::string repeat = slot.text(stem::GodzinaPowt);
        return hasTextLength(repeat) && m_dates.timeReached(repeat);
    }

    const Comparison startDay = m_dates.compareWithToday(start);
    if (startDay == Comparison::ToCome)
        return false;
    const int mode = slot.number(stem::Tryb);
    // A one-time slot missed while the computer was off fires at once.
    if (mode == int(Mode::Once))
        return startDay == Comparison::Passed || m_dates.timeReached(time);
    if (startDay != Comparison::Equal && startDay != Comparison::Passed)
        return false;
    if (mode == int(Mode::EveryDay))
        return m_dates.timeReached(time);
    if (mode == int(Mode::Weekdays))
        return m_dates.timeReached(time) && isTodayChosen(slot, m_dates);
    return false;
}

} // namespace plumtick
