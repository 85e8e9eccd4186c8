#include "engine/NoteClosing.h"

#include "engine/Firing.h"
#include "engine/Ports.h"
#include "engine/ShutdownCountdown.h"
#include "engine/SlotDeletion.h"
#include "store/DateRules.h"
#include "store/RegKey.h"
#include "store/Transaction.h"
#include "store/ValueNames.h"

#include <optional>

namespace plumtick {

namespace {

constexpr int SecondsPerDay = 24 * 3600;

std::optional<int> postponementMinutes(CloseCode code)
{
    switch (code) {
    case CloseCode::Minutes30:
        return 30;
    case CloseCode::Minutes45:
        return 45;
    case CloseCode::Hour1:
        return 60;
    case CloseCode::Hours3:
        return 180;
    case CloseCode::Hours6:
        return 360;
    default:
        return std::nullopt;
    }
}

void deleteIfExists(RegKey& key, const std::string& name)
{
    if (key.exists(name))
        key.deleteValue(name);
}

} // namespace

NoteClosing::NoteClosing(RegKey& key, const DateRules& dates, NoteDisplay& note,
                         ShutdownCountdown& countdown, const Firing& firing)
    : m_key(key), m_dates(dates), m_note(note), m_countdown(countdown), m_firing(firing)
{
}

bool NoteClosing::close(CloseCode code)
{
    const bool deleted = applyToShownSlot(code);
    m_note.hide();
    m_countdown.stop();
    return deleted;
}

bool NoteClosing::applyToShownSlot(CloseCode code)
{
    if (m_firing.isPreviewShown())
        return false;
    const int slot = m_firing.shownSlot();
    if (slot < 1)
        return false;
    // A postponement removes the fired date and writes the repeat time: a
    // crash in between must not leave the slot without either.
    Transaction change(m_key);
    // The user may have edited or deleted the slot while its note was shown.
    const std::string modeName = valueName(stem::Mode, slot);
    if (!m_key.exists(modeName) || m_key.readNumber(modeName) != int(Mode::Once))
        return false;

    if (code == CloseCode::Close) {
        deleteSlot(m_key, m_countdown, slot);
        return true;
    }

    const std::string firedName = valueName(stem::FiredDate, slot);
    const std::string repeatName = valueName(stem::RepeatTime, slot);
    deleteIfExists(m_key, firedName);
    deleteIfExists(m_key, repeatName);
    if (code == CloseCode::Tomorrow) {
        m_key.writeText(firedName, m_dates.today());
        return false;
    }
    const auto minutes = postponementMinutes(code);
    if (!minutes)
        return false;
    const int later = *parseTimeText(m_dates.now()) + *minutes * 60;
    m_key.writeText(repeatName, formatTimeText(later % SecondsPerDay));
    // Only the time of day is stored, and the early-hours repeat time would
    // count as reached for the rest of this evening. Marking the slot as
    // fired today keeps it quiet until the repeat time comes round tomorrow.
    if (later >= SecondsPerDay)
        m_key.writeText(firedName, m_dates.today());
    return false;
}

} // namespace plumtick
