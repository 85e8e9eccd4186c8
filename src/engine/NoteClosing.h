#pragma once

namespace plumtick {

class DateRules;
class Firing;
class NoteDisplay;
class RegKey;
class ShutdownCountdown;

// How the user closed the note: its close button, or an item of the
// postpone menu.
enum class CloseCode : int {
    Close = 0,
    Minutes30 = 1,
    Minutes45 = 2,
    Hour1 = 3,
    Hours3 = 4,
    Hours6 = 5,
    Tomorrow = 20,
};

// What closing the note does to the shown slot. Only a one-time slot is
// touched: closing deletes it, the postpone menu gives it a repeat time or
// moves it to tomorrow. Every-day and weekday slots stay as they are, and so
// does every slot when the note was a preview.
class NoteClosing {
public:
    NoteClosing(RegKey& key, const DateRules& dates, NoteDisplay& note, ShutdownCountdown& countdown,
                const Firing& firing);

    // Deals with the store, then hides the note and stops the countdown.
    // True when the slot was deleted: the editor reloads it (unless it holds
    // unsaved changes) and repaints its selectors. A store error while the
    // mode is read or a postponement written propagates and leaves the note
    // open; errors while deleting the slot are quiet.
    [[nodiscard]] bool close(CloseCode code);

private:
    bool applyToShownSlot(CloseCode code);

    RegKey& m_key;
    const DateRules& m_dates;
    NoteDisplay& m_note;
    ShutdownCountdown& m_countdown;
    const Firing& m_firing;
};

} // namespace plumtick
