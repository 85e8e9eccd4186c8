#pragma once

#include "engine/Archive.h"
#include "engine/DueCheck.h"
#include "engine/EngineContext.h"
#include "engine/Firing.h"
#include "engine/HeldAlerts.h"
#include "engine/NoteClosing.h"
#include "engine/ProgramLaunch.h"
#include "engine/ShutdownCountdown.h"

namespace plumtick {

// The reminder engine wired together: what the main window's timers, the
// note window and the editor call.
class ReminderEngine {
public:
    explicit ReminderEngine(const EngineContext& context);
    ReminderEngine(const ReminderEngine&) = delete;
    ReminderEngine& operator=(const ReminderEngine&) = delete;

    // The due-check timer's tick, and the countdown timer's. Both are true
    // when they deleted a slot that had done its work: the editor then
    // reloads, as after the note's close button.
    bool dueCheckTick() { return m_dueCheck.tick(); }
    bool countdownTick() { return m_countdown.tick(); }
    // The note's close button and postpone menu.
    [[nodiscard]] bool closeNote(CloseCode code) { return m_closing.close(code); }
    void showPreview() { m_firing.showPreview(); }
    // Every slot deletion goes through here, the editor's included.
    void deleteSlot(int slot);

    // Each due check's end, for tests that count them (see DueCheck).
    void setDueCheckReport(std::function<void(bool scanned)> report)
    {
        m_dueCheck.setReport(std::move(report));
    }

    // Where the due check's boxes are shown from (see HeldAlerts).
    void setAlertDefer(HeldAlerts::Defer defer) { m_heldAlerts.setDefer(std::move(defer)); }

    int shownSlot() const { return m_firing.shownSlot(); }
    int scanSlot() const { return m_dueCheck.scanSlot(); }
    const ShutdownCountdown& countdown() const { return m_countdown; }
    const Archive& archive() const { return m_archive; }

private:
    RegKey& m_key;
    // The boxes of the due check and of firing wait until the check is over.
    HeldAlerts m_heldAlerts;
    ShutdownCountdown m_countdown;
    ProgramLaunch m_launch;
    Archive m_archive;
    Firing m_firing;
    DueCheck m_dueCheck;
    NoteClosing m_closing;
};

} // namespace plumtick
