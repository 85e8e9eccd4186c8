#include "engine/ShutdownCountdown.h"

#include "engine/Ports.h"
#include "language/Catalogue.h"

#include <string>

namespace plumtick {

namespace {

constexpr int MsgCannotPowerOff = 4;
constexpr int MsgShuttingOff = 13;
constexpr int MsgCounting = 14;
constexpr int MsgCloseToStop = 15;

} // namespace

ShutdownCountdown::ShutdownCountdown(Ticker& ticker, NoteWindow& note, PowerOff& powerOff,
                                     Alerts& alerts, const Catalogue& messages)
    : m_ticker(ticker), m_note(note), m_powerOff(powerOff), m_alerts(alerts), m_messages(messages)
{
}

void ShutdownCountdown::start()
{
    m_counter = StartValue;
    m_ticker.start();
}

void ShutdownCountdown::tick()
{
    // A tick already queued when the countdown stopped must not count on.
    if (!m_ticker.isActive())
        return;
    --m_counter;
    m_note.setText(m_messages(MsgShuttingOff) + "\n" + m_messages(MsgCounting) +
                   std::to_string(m_counter) + "\n\n" + m_messages(MsgCloseToStop));
    if (m_counter > 0)
        return;
    m_ticker.stop();
    // Nobody could have stopped an invisible countdown, so it never powers off.
    if (m_note.isVisible() && !m_powerOff.powerOff())
        m_alerts.showAlert(m_messages(MsgCannotPowerOff));
}

void ShutdownCountdown::stop()
{
    m_ticker.stop();
}

} // namespace plumtick
