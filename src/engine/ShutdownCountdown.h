#pragma once

#include "store/SlotSnapshot.h"

#include <optional>

namespace plumtick {

class Alerts;
class Catalogue;
class NoteDisplay;
class PowerOff;
class RegKey;
class Ticker;

// The visible countdown before the computer is powered off: one line a
// second in the note of the slot that fired, and the power-off in the second
// that shows 0, but only while the user can see that note. A one-time slot is
// deleted before the power-off is asked for, so that it does not power off
// again at the next start. How to power off is the user's setting as stored
// at that moment: it may have been set, changed or removed since the program
// started, or come with a hive put back meanwhile.
class ShutdownCountdown {
public:
    static constexpr int StartValue = 20;

    ShutdownCountdown(RegKey& key, Ticker& ticker, NoteDisplay& note, PowerOff& powerOff,
                      Alerts& alerts, const Catalogue& messages);

    int counter() const { return m_counter; }

    // Counts down in the note that the slot, as it fired, opens.
    void start(const SlotSnapshot& fired);
    // One tick of the one-second timer. True when it deleted the slot.
    bool tick();
    // The counter keeps its value until the next start.
    void stop();
    // Every slot deletion sets the counter back, even while it runs.
    void resetCounter() { m_counter = StartValue; }

private:
    bool finish();

    RegKey& m_key;
    Ticker& m_ticker;
    NoteDisplay& m_note;
    PowerOff& m_powerOff;
    Alerts& m_alerts;
    const Catalogue& m_messages;
    int m_counter = StartValue;
    std::optional<SlotSnapshot> m_fired;
};

} // namespace plumtick
