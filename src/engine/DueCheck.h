#pragma once

namespace plumtick {

class DateRules;
class Firing;
class NoteWindow;
class RegKey;

// The periodic look at the ten slots: each slot that is due is handed to
// firing, in slot order.
class DueCheck {
public:
    DueCheck(const RegKey& key, const DateRules& dates, const NoteWindow& note, Firing& firing);

    // One tick of the due-check timer. Does nothing while the note is on
    // screen or while another check is still running (a tick delivered from
    // inside an alert that firing shows). Any error ends this tick's scan
    // quietly; the next tick starts again at the first slot.
    void tick();

    // The slot being examined, or examined last.
    int scanSlot() const { return m_scanSlot; }

private:
    bool isDue(int slot) const;

    const RegKey& m_key;
    const DateRules& m_dates;
    const NoteWindow& m_note;
    Firing& m_firing;
    int m_scanSlot = 0;
    bool m_running = false;
};

} // namespace plumtick
