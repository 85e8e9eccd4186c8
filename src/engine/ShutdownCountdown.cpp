#include "engine/ShutdownCountdown.h"

#include "engine/Ports.h"
#include "engine/ProgramSettings.h"
#include "engine/SlotDeletion.h"
#include "language/Catalogue.h"
#include "store/RegistryError.h"

#include <string>

namespace plumtick {

ShutdownCountdown::ShutdownCountdown(RegKey& key, Ticker& ticker, NoteDisplay& note,
                                     PowerOff& powerOff, Alerts& alerts, const Catalogue& messages)
    : m_key(key), m_ticker(ticker), m_note(note), m_powerOff(powerOff), m_alerts(alerts),
      m_messages(messages)
{
}

void ShutdownCountdown::start(const SlotSnapshot& fired)
{
    m_fired = fired;
    m_counter = StartValue;
    m_ticker.start();
}

bool ShutdownCountdown::tick()
{
    // A tick already queued when the countdown stopped must not count on.
    if (!m_ticker.isActive() || !m_fired)
        return false;
    --m_counter;
    const std::string counting = m_messages(Message::Counting) + std::to_string(m_counter);
    m_note.setText(m_messages(Message::ShuttingDown) + "\n" + counting + "\n\n" +
                   m_messages(Message::CloseToStop));
    // A screen reader hears the whole warning when the count starts (again),
    // then the count every five seconds and each of the last five.
    if (m_counter == StartValue - 1)
        m_note.announce(m_messages(Message::ShuttingDown) + " " + counting + " " +
                        m_messages(Message::CloseToStop));
    else if (m_counter > 0 && (m_counter % 5 == 0 || m_counter <= 5))
        m_note.announce(counting);
    if (m_counter > 0)
        return false;
    m_ticker.stop();
    // Nobody could have stopped an invisible countdown, so it never powers off.
    if (!m_note.isVisible())
        return false;
    return finish();
}

bool ShutdownCountdown::finish()
{
    bool deleted = false;
    try {
        deleted = deleteFinishedOneTimeSlot(m_key, *this, *m_fired);
    } catch (const RegistryError&) {
        // A one-time slot left in place would power off again at every start.
        m_alerts.showAlert(m_messages(Message::CannotWriteData));
        return false;
    }
    // Read now, not at start-up: the user may have set a command that asks
    // first, or suspends instead, while the program ran. A hive that cannot
    // be read at this moment leaves the program not knowing how the user
    // wants to power off, so it does not.
    std::optional<std::string> command;
    try {
        command = storedPowerOffCommand(m_key);
    } catch (const RegistryError&) {
        m_alerts.showAlert(m_messages(Message::CannotPowerOff));
        return deleted;
    }
    if (!m_powerOff.powerOff(command))
        m_alerts.showAlert(m_messages(Message::CannotPowerOff));
    return deleted;
}

void ShutdownCountdown::stop()
{
    m_ticker.stop();
}

} // namespace plumtick
