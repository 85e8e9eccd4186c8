/*
 * Runs the configured power-off command detached, then also asks logind over the system bus; the
 * result is false when either step could not be issued.
 */
#include "SystemPowerOff.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>

namespace plumtick {

bool SystemPowerOff::powerOff()
{
    bool issued = true;

    QStringList words = QProcess::splitCommand(m_command);
    // A blank command counts as a failure, yet logind is still asked.
    if (words.isEmpty()) {
        issued = false;
    } else {
        const QString program = words.takeFirst();
        issued = QProcess::startDetached(program, words);
    }

    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PowerOff"));
    call << false; // not interactive: no authentication prompt
    QDBusConnection bus = QDBusConnection::systemBus();
    // send does not wait for a reply.
    if (!bus.isConnected() || !bus.send(call))
        issued = false;
    return issued;
}

} // namespace plumtick
