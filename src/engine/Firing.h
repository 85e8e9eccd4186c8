#pragma once

#include <string>

namespace plumtick {

class Archive;
class DateRules;
class EngineSettings;
class NoteDisplay;
class ProgramLaunch;
class RegKey;
class ShutdownCountdown;
class SlotSnapshot;

// Turns a due slot into what it was set up for: its message in the note, its
// program started, or the shutdown countdown. A slot fires at most once a day.
class Firing {
public:
    Firing(RegKey& key, const DateRules& dates, NoteDisplay& note, ProgramLaunch& launch,
           ShutdownCountdown& countdown, Archive& archive, const EngineSettings& settings);

    // Fires the slot as the due check found it. The slot is marked fired
    // only while it still holds exactly those values, and everything after
    // acts on them: a slot that another writer (the command line, an import,
    // another copy) changed since is neither fired nor deleted here, and the
    // next check judges it anew. Store errors propagate: they end the due
    // check's scan. What was written before the error stays written. True
    // when the slot was done and deleted (a one-time slot whose program
    // started).
    bool fire(const SlotSnapshot& judged);

    // The note shown without a slot (the options window's try-out): an empty
    // text, and closing it leaves every slot alone. Nothing while a note is
    // already on screen.
    void showPreview();

    // The slot whose note was opened last; 0 before the first one.
    int shownSlot() const { return m_shownSlot; }
    bool isPreviewShown() const { return m_preview; }

private:
    bool claim(const SlotSnapshot& judged, const std::string& today);

    RegKey& m_key;
    const DateRules& m_dates;
    NoteDisplay& m_note;
    ProgramLaunch& m_launch;
    ShutdownCountdown& m_countdown;
    Archive& m_archive;
    const EngineSettings& m_settings;
    int m_shownSlot = 0;
    bool m_preview = false;
};

} // namespace plumtick
