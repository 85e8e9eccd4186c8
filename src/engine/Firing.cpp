#include "engine/Firing.h"

#include "engine/Archive.h"
#include "engine/DueRules.h"
#include "engine/MessageLines.h"
#include "engine/Ports.h"
#include "engine/ProgramLaunch.h"
#include "engine/ShutdownCountdown.h"
#include "engine/SlotDeletion.h"
#include "store/DateRules.h"
#include "store/Hive.h"
#include "store/RegKey.h"
#include "store/SlotSnapshot.h"
#include "store/Transaction.h"
#include "store/ValueNames.h"

namespace plumtick {

Firing::Firing(RegKey& key, const DateRules& dates, NoteDisplay& note, ProgramLaunch& launch,
               ShutdownCountdown& countdown, Archive& archive, const EngineSettings& settings)
    : m_key(key), m_dates(dates), m_note(note), m_launch(launch), m_countdown(countdown),
      m_archive(archive), m_settings(settings)
{
}

// Marked before anything is shown: whatever happens next, including an alert
// during which the timers run on, the slot does not fire twice. Another copy
// of the program or a script may be firing or changing the same slot this
// very moment: only a writer that finds the slot as it was judged, not yet
// fired today, goes on. The due check's own look at the hive: a lock held by
// another process makes it try again at the next tick.
bool Firing::claim(const SlotSnapshot& judged, const std::string& today)
{
    Hive::BriefWait brief(*m_key.hive());
    Transaction change(m_key);
    if (SlotSnapshot::read(m_key, judged.slot()) != judged)
        return false;
    if (hasFiredOn(judged, today))
        return false;
    m_key.writeText(valueName(stem::FiredDate, judged.slot()), today);
    return true;
}

bool Firing::fire(const SlotSnapshot& judged)
{
    if (m_note.isVisible())
        return false;
    const std::string today = m_dates.today();
    if (!claim(judged, today))
        return false;
    SlotSnapshot fired = judged;
    fired.set(stem::FiredDate, today);

    m_note.clearText();
    const std::string message = fired.text(stem::Message);
    if (fired.has(stem::Message))
        m_note.setText(joinLines(splitMessageLines(message), "\n"));

    bool noteOpens = true;
    bool programStarted = false;
    const std::string path = fired.text(stem::Program);
    if (!path.empty()) {
        programStarted = m_launch.start(path);
        noteOpens = false;
    }

    // The countdown belongs to the note that shows it. A slot that also
    // starts a program (only a task file can set that up) opens no note, and
    // a countdown nobody could see, or stop, is not run at all.
    if (fired.has(stem::Shutdown) && fired.number(stem::Shutdown) != 0) {
        m_note.clearText();
        if (noteOpens)
            m_countdown.start(fired);
    }

    if (m_settings.isArchivingOn() && !message.empty())
        m_archive.writeEntry(fired);

    m_note.repaintMainWindow();
    // No note for the user to close: a one-time slot whose program started
    // has done its work. One whose program could not start stays, so that
    // the user, told so, can mend its path.
    if (!noteOpens)
        return programStarted && deleteFinishedOneTimeSlot(m_key, m_countdown, fired);
    if (fired.has(stem::Mode))
        m_note.setPostponeVisible(fired.number(stem::Mode) == int(Mode::Once));
    m_shownSlot = fired.slot();
    m_preview = false;
    m_note.slideIn();
    return false;
}

void Firing::showPreview()
{
    // A real note on screen keeps its text and its slot.
    if (m_note.isVisible())
        return;
    m_note.clearText();
    m_preview = true;
    m_note.slideIn();
}

} // namespace plumtick
