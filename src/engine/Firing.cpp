#include "engine/Firing.h"

#include "engine/Archive.h"
#include "engine/MessageLines.h"
#include "engine/Ports.h"
#include "engine/ProgramLaunch.h"
#include "engine/ShutdownCountdown.h"
#include "engine/SlotDeletion.h"
#include "store/DateRules.h"
#include "store/Hive.h"
#include "store/RegKey.h"
#include "store/ValueNames.h"

namespace plumtick {

Firing::Firing(RegKey& key, const DateRules& dates, NoteWindow& note, ProgramLaunch& launch,
               ShutdownCountdown& countdown, Archive& archive, const EngineSettings& settings)
    : m_key(key), m_dates(dates), m_note(note), m_launch(launch), m_countdown(countdown),
      m_archive(archive), m_settings(settings)
{
}

bool Firing::fire(int slot)
{
    if (m_note.isVisible())
        return false;
    const std::string today = m_dates.today();
    const std::string firedName = valueName(stem::Data, slot);
    {
        // The due check's own look at the hive: a lock held by another
        // process makes it try again at the next tick.
        Hive::BriefWait brief(*m_key.hive());
        if (m_key.readText(firedName) == today)
            return false;
        // Marked before anything is shown: whatever happens next, including
        // an alert during which the timers run on, the slot does not fire
        // twice. Another copy of the program or a script may be firing the
        // same slot this very moment: only the one whose write changed the
        // date goes on.
        if (!m_key.claimText(firedName, today))
            return false;
    }

    m_note.clearText();
    const std::string messageName = valueName(stem::Wiadomosc, slot);
    std::string message;
    if (m_key.exists(messageName)) {
        message = m_key.readText(messageName);
        m_note.setText(joinLines(splitMessageLines(message), "\n"));
    }

    bool noteOpens = true;
    bool programStarted = false;
    const std::string programName = valueName(stem::UruchomProgram, slot);
    if (m_key.exists(programName)) {
        const std::string path = m_key.readText(programName);
        if (!path.empty()) {
            programStarted = m_launch.start(path);
            noteOpens = false;
        }
    }

    const std::string shutdownName = valueName(stem::WylaczKomputer, slot);
    if (m_key.exists(shutdownName) && m_key.readFlag(shutdownName)) {
        m_note.clearText();
        m_countdown.start(slot);
    }

    if (m_settings.isArchivingOn() && !message.empty())
        m_archive.writeEntry(slot);

    m_note.repaintMainWindow();
    // No note for the user to close: a one-time slot whose program started
    // has done its work. One whose program could not start stays, so that
    // the user, told so, can mend its path.
    if (!noteOpens)
        return programStarted && deleteFinishedOneTimeSlot(m_key, m_countdown, slot);
    const std::string modeName = valueName(stem::Tryb, slot);
    if (m_key.exists(modeName))
        m_note.setPostponeVisible(m_key.readNumber(modeName) == int(Mode::Once));
    m_shownSlot = slot;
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
