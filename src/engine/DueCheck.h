#pragma once

#include "store/ValueNames.h"

#include <array>
#include <optional>

namespace plumtick {

class Alerts;
class Catalogue;
class DateRules;
class Firing;
class NoteWindow;
class RegKey;

// The periodic look at the ten slots: each slot that is due is handed to
// firing, in slot order.
class DueCheck {
public:
    DueCheck(const RegKey& key, const DateRules& dates, const NoteWindow& note, Firing& firing,
             Alerts& alerts, const Catalogue& messages);

    // One tick of the due-check timer. Does nothing while the note is on
    // screen or while another check is still running (a tick delivered from
    // inside an alert that firing shows). A slot holding a value that cannot
    // be read is passed over and the scan goes on, so one bad value cannot
    // silence the other reminders; the user is told once per slot and run,
    // after the scan, so the alert holds back none of this tick's reminders.
    // An error of the hive as a whole (another process holding its lock)
    // ends the scan; the next tick starts again at the first slot. The scan
    // waits only briefly for a lock, so the window never stalls behind it,
    // and when the scans have failed for a minute the user is told once.
    // True when firing deleted a slot.
    bool tick();

    // How long the scans may fail before the user is told.
    static constexpr int FailureNoticeSeconds = 60;

    // The slot being examined, or examined last.
    int scanSlot() const { return m_scanSlot; }

private:
    bool isDue(int slot) const;
    void noteOutcome(const std::string& failure);

    const RegKey& m_key;
    const DateRules& m_dates;
    const NoteWindow& m_note;
    Firing& m_firing;
    Alerts& m_alerts;
    const Catalogue& m_messages;
    std::array<bool, SlotCount> m_reported{};
    // Since when the scans fail (seconds on the program's clock), and
    // whether the user has been told.
    std::optional<long long> m_failingSince;
    bool m_failureTold = false;
    int m_scanSlot = 0;
    bool m_running = false;
};

} // namespace plumtick
