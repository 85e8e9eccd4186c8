#include "engine/DueCheck.h"

#include "engine/Firing.h"
#include "engine/Ports.h"
#include "language/HiveNotices.h"
#include "platform/Clock.h"
#include "store/DateRules.h"
#include "store/Hive.h"
#include "store/ReadScope.h"
#include "store/RegKey.h"
#include "store/RegistryError.h"
#include "store/Utf8Text.h"
#include "store/ValueNames.h"

#include <chrono>
#include <exception>
#include <string>
#include <vector>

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

long long secondsOf(const LocalDateTime& t)
{
    using namespace std::chrono;
    const sys_days date{
        year_month_day(year(t.year), month(unsigned(t.month)), day(unsigned(t.day)))};
    return date.time_since_epoch().count() * 86400LL + t.hour * 3600 + t.minute * 60 + t.second;
}

} // namespace

DueCheck::DueCheck(const RegKey& key, const DateRules& dates, const NoteWindow& note,
                   Firing& firing, Alerts& alerts, const Catalogue& messages)
    : m_key(key), m_dates(dates), m_note(note), m_firing(firing), m_alerts(alerts),
      m_messages(messages)
{
}

bool DueCheck::tick()
{
    if (m_running || m_note.isVisible())
        return false;
    RunningMark mark(m_running);
    std::vector<std::string> problems;
    bool deleted = false;
    std::string failure;
    {
        // The tick's reads share one read transaction; firing lets go of it,
        // since it writes and may wait on the note or an alert.
        ReadScope reads(m_key);
        for (int slot = 1; slot <= SlotCount; ++slot) {
            m_scanSlot = slot;
            try {
                bool due = false;
                {
                    Hive::BriefWait brief(*m_key.hive());
                    due = isDue(slot);
                }
                if (due) {
                    ReadScope::Pause firing(reads);
                    deleted = m_firing.fire(slot) || deleted;
                }
            } catch (const RegistryError& error) {
                if (!isSlotValueError(error)) {
                    failure = error.what();
                    break;
                }
                bool& reported = m_reported[static_cast<size_t>(slot - 1)];
                if (!reported)
                    problems.emplace_back(error.what());
                reported = true;
            } catch (const std::exception& error) {
                // A failure outside the store: the next tick tries again.
                failure = error.what();
                break;
            }
        }
    }
    noteOutcome(failure);
    for (const auto& problem : problems)
        m_alerts.showAlert(problem);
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

bool DueCheck::isDue(int slot) const
{
    const std::string startName = valueName(stem::DataRozp, slot);
    const std::string timeName = valueName(stem::Godzina, slot);
    if (!m_key.exists(startName) && !m_key.exists(timeName))
        return false;
    const std::string start = m_key.readText(startName);
    if (!hasTextLength(start))
        return false;
    // A slot under edit has lost its time and ends here.
    const std::string time = m_key.readText(timeName);
    if (!hasTextLength(time))
        return false;
    const std::string modeName = valueName(stem::Tryb, slot);
    if (!m_key.exists(modeName))
        return false;

    // A postponed note returns at its repeat time, whatever the date or mode.
    const std::string repeatName = valueName(stem::GodzinaPowt, slot);
    if (m_key.exists(repeatName)) {
        const std::string repeat = m_key.readText(repeatName);
        return hasTextLength(repeat) && m_dates.timeReached(repeat);
    }

    const Comparison startDay = m_dates.compareWithToday(start);
    if (startDay == Comparison::ToCome)
        return false;
    const int mode = m_key.readNumber(modeName);
    // A one-time slot missed while the computer was off fires at once.
    if (mode == int(Mode::Once))
        return startDay == Comparison::Passed || m_dates.timeReached(time);
    if (startDay != Comparison::Equal && startDay != Comparison::Passed)
        return false;
    if (mode == int(Mode::EveryDay))
        return m_dates.timeReached(time);
    if (mode == int(Mode::Weekdays))
        return m_dates.timeReached(time) && m_dates.weekdayTest(m_key, slot);
    return false;
}

} // namespace plumtick
