#include "engine/DueCheck.h"

#include "engine/DueRules.h"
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
#include "store/ValueNames.h"

#include <chrono>
#include <exception>
#include <string>

namespace plumtick {

namespace {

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

DueCheck::DueCheck(const RegKey& key, const DateRules& dates, const NoteDisplay& note,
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
                if (isSlotDue(*judged, m_dates)) {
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

} // namespace plumtick
