#include "SystemPowerOff.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QString>

namespace plumtick {

namespace {

// A command line: a program, quoted when it holds spaces, and its arguments.
bool startCommand(const QString& commandLine)
{
    QStringList words = QProcess::splitCommand(commandLine);
    if (words.isEmpty())
        return false;
    const QString program = words.takeFirst();
    return QProcess::startDetached(program, words);
}

// Sent without waiting for the answer: a refusal comes later and is not ours
// to report.
bool askLoginManager()
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PowerOff"));
    call << false; // not interactive: no authentication prompt
    QDBusConnection bus = QDBusConnection::systemBus();
    return bus.isConnected() && bus.send(call);
}

} // namespace

bool SystemPowerOff::powerOff(const std::optional<std::string>& command)
{
    if (command)
        return startCommand(QString::fromStdString(*command));
    if (askLoginManager())
        return true;
    return startCommand(QString::fromLatin1(FallbackCommand));
}

} // namespace plumtick
