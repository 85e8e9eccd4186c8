#include "engine/DueCheck.h"

#include "engine/Firing.h"
#include "engine/Ports.h"
#include "store/DateRules.h"
#include "store/RegKey.h"
#include "store/ValueNames.h"

#include <exception>

namespace plumtick {

namespace {

constexpr size_t TextLength = 8;

// Clears the running mark however the scan ends.
class RunningMark {
public:
    explicit RunningMark(bool& running) : m_running(running) { m_running = true; }
    ~RunningMark() { m_running = false; }
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;

private:
    bool& m_running;
};

} // namespace

DueCheck::DueCheck(const RegKey& key, const DateRules& dates, const NoteWindow& note,
                   Firing& firing)
    : m_key(key), m_dates(dates), m_note(note), m_firing(firing)
{
}

void DueCheck::tick()
{
    if (m_running || m_note.isVisible())
        return;
    RunningMark mark(m_running);
    try {
        for (int slot = 1; slot <= SlotCount; ++slot) {
            m_scanSlot = slot;
            if (isDue(slot))
                m_firing.fire(slot);
        }
    } catch (const std::exception&) {
        // A value of another type, a failed write: the scan ends here and
        // the next tick tries again from the first slot.
    }
}

bool DueCheck::isDue(int slot) const
{
    const std::string startName = valueName(stem::DataRozp, slot);
    const std::string timeName = valueName(stem::Godzina, slot);
    if (!m_key.exists(startName) && !m_key.exists(timeName))
        return false;
    const std::string start = m_key.readText(startName);
    if (start.size() != TextLength)
        return false;
    // A slot under edit has lost its time and ends here.
    const std::string time = m_key.readText(timeName);
    if (time.size() != TextLength)
        return false;
    const std::string modeName = valueName(stem::Tryb, slot);
    if (!m_key.exists(modeName))
        return false;

    // A postponed note returns at its repeat time, whatever the date or mode.
    const std::string repeatName = valueName(stem::GodzinaPowt, slot);
    if (m_key.exists(repeatName)) {
        const std::string repeat = m_key.readText(repeatName);
        return repeat.size() == TextLength && m_dates.timeReached(repeat);
    }

    const Comparison startDay = m_dates.compareWithToday(start);
    if (startDay == Comparison::ToCome)
        return false;
    const int mode = m_key.readNumber(modeName);
    // A one-time slot missed while the computer was off fires at once.
    if (mode == int(Mode::Once))
        return startDay == Comparison::Passed || m_dates.timeReached(time);
    if (startDay != Comparison::Equal && startDay != Comparison::Passed)
        return false;
    if (mode == int(Mode::EveryDay))
        return m_dates.timeReached(time);
    if (mode == int(Mode::Weekdays))
        return m_dates.timeReached(time) && m_dates.weekdayTest(m_key, slot);
    return false;
}

} // namespace plumtick
