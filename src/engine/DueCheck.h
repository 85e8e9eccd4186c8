#pragma once

#include "store/ValueNames.h"

#include <array>

namespace plumtick {

class Alerts;
class DateRules;
class Firing;
class NoteWindow;
class RegKey;

// The periodic look at the ten slots: each slot that is due is handed to
// firing, in slot order.
class DueCheck {
public:
    DueCheck(const RegKey& key, const DateRules& dates, const NoteWindow& note, Firing& firing,
             Alerts& alerts);

    // One tick of the due-check timer. Does nothing while the note is on
    // screen or while another check is still running (a tick delivered from
    // inside an alert that firing shows). A slot holding a value that cannot
    // be read is passed over and the scan goes on, so one bad value cannot
    // silence the other reminders; the user is told once per slot and run,
    // after the scan, so the alert holds back none of this tick's reminders.
    // An error of the hive as a whole ends the scan quietly; the next tick
    // starts again at the first slot. True when firing deleted a slot.
    bool tick();

    // The slot being examined, or examined last.
    int scanSlot() const { return m_scanSlot; }

private:
    bool isDue(int slot) const;

    const RegKey& m_key;
    const DateRules& m_dates;
    const NoteWindow& m_note;
    Firing& m_firing;
    Alerts& m_alerts;
    std::array<bool, SlotCount> m_reported{};
    int m_scanSlot = 0;
    bool m_running = false;
};

} // namespace plumtick
