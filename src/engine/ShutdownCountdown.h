#pragma once

namespace plumtick {

class Alerts;
class Catalogue;
class NoteWindow;
class PowerOff;
class Ticker;

// The visible countdown before the computer is powered off: one line a
// second in the note, and the power-off in the second that shows 0, but only
// while the user can see the note.
class ShutdownCountdown {
public:
    static constexpr int StartValue = 20;

    ShutdownCountdown(Ticker& ticker, NoteWindow& note, PowerOff& powerOff, Alerts& alerts,
                      const Catalogue& messages);

    int counter() const { return m_counter; }

    void start();
    // One tick of the one-second timer.
    void tick();
    // The counter keeps its value until the next start.
    void stop();
    // Every slot deletion sets the counter back, even while it runs.
    void resetCounter() { m_counter = StartValue; }

private:
    Ticker& m_ticker;
    NoteWindow& m_note;
    PowerOff& m_powerOff;
    Alerts& m_alerts;
    const Catalogue& m_messages;
    int m_counter = StartValue;
};

} // namespace plumtick
