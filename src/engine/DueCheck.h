#pragma once

#include "store/ValueNames.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace plumtick {

class Catalogue;
class DateRules;
class Firing;
class HeldAlerts;
class NoteDisplay;
class RegKey;
class SlotSnapshot;

// The periodic look at the ten slots: each slot that is due is handed to
// firing, in slot order.
class DueCheck {
public:
    DueCheck(const RegKey& key, const DateRules& dates, const NoteDisplay& note, Firing& firing,
             HeldAlerts& alerts, const Catalogue& messages);

    // One tick of the due-check timer. Does nothing while the note is on
    // screen or while another check is still running. Each slot is judged
    // on one read of its values and fired as it was judged. A slot holding a
    // value that cannot be read is passed over and the scan goes on, so one
    // bad value cannot silence the other reminders; the user is told once
    // per slot and run. An error of the hive as a whole (another process
    // holding its lock) ends the scan; the next tick starts again at the
    // first slot. The scan waits only briefly for a lock, so the window never
    // stalls behind it, and when the scans have failed for a minute the user
    // is told once. Every box the check or firing raises is shown once the
    // check is over, so that the checks that come while it waits for the
    // user fire what is due. True when firing deleted a slot.
    bool tick();

    // Told at the end of every tick, before any box it raised is shown:
    // whether the slots were looked at, or the tick passed them by (a note
    // on screen, another check still running). Tests that wait for something
    // not to happen count the checks by it.
    void setReport(std::function<void(bool scanned)> report) { m_report = std::move(report); }

    // How long the scans may fail before the user is told.
    static constexpr int FailureNoticeSeconds = 60;

    // The slot being examined, or examined last.
    int scanSlot() const { return m_scanSlot; }

private:
    bool scan();
    void noteOutcome(const std::string& failure);

    const RegKey& m_key;
    const DateRules& m_dates;
    const NoteDisplay& m_note;
    Firing& m_firing;
    HeldAlerts& m_alerts;
    const Catalogue& m_messages;
    std::array<bool, SlotCount> m_reported{};
    // Since when the scans fail (seconds on the program's clock), and
    // whether the user has been told.
    std::optional<long long> m_failingSince;
    bool m_failureTold = false;
    std::function<void(bool)> m_report;
    int m_scanSlot = 0;
    bool m_running = false;
};

} // namespace plumtick
