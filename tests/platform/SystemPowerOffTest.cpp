// Powering off against stand-ins only: the command is a script that leaves a
// trace, and the system bus is a private dbus-daemon started here, on which
// this test serves the login manager. The machine's own tools are shadowed
// on PATH as well, and none of them may run: with a bus to ask, the fallback
// command is never needed.

#include "SystemPowerOff.h"

#include "StandIns.h"

#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace plumtick;
using namespace plumtick::test;

namespace {

const QString LoginService = QStringLiteral("org.freedesktop.login1");
const QString LoginPath = QStringLiteral("/org/freedesktop/login1");
const QString ManagerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString StandInConnection = QStringLiteral("login1-stand-in");

} // namespace

// Records every power-off request instead of carrying it out.
class LoginManagerStandIn : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    QList<bool> powerOffCalls;

public slots:
    Q_SCRIPTABLE void PowerOff(bool interactive) { powerOffCalls << interactive; }
    // Answered only after every earlier message of the same sender.
    Q_SCRIPTABLE void Ping() {}
};

class SystemPowerOffTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void commandIsTheOnlyStep();
    void withoutCommandLoginManagerAloneIsAsked();
    void commandThatCannotStartIsAFailure_data();
    void commandThatCannotStartIsAFailure();

private:
    // Waits until the stand-in has seen every message sent so far on the
    // program's system bus connection.
    void drainSystemBus();

    QTemporaryDir m_dir;
    QString m_toolMarker;
    QProcess m_busDaemon;
    LoginManagerStandIn m_manager;
};

void SystemPowerOffTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(becomeSubreaper());
    m_toolMarker = m_dir.filePath(QStringLiteral("machine-tool-ran"));
    QVERIFY(shieldPowerTools(m_dir.filePath(QStringLiteral("bin")), m_toolMarker));

    m_busDaemon.setProgram(QStringLiteral("dbus-daemon"));
    m_busDaemon.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"),
                              QStringLiteral("--print-address")});
    m_busDaemon.setProcessChannelMode(QProcess::SeparateChannels);
    m_busDaemon.start();
    QVERIFY2(m_busDaemon.waitForStarted(30000), "dbus-daemon (package dbus) cannot be started");
    QTRY_VERIFY_WITH_TIMEOUT(m_busDaemon.canReadLine(), 30000);
    const QByteArray address = m_busDaemon.readLine().trimmed();
    QVERIFY(!address.isEmpty());

    // The program's system bus connection is made on first use and follows
    // this variable: from here on it can only reach the private daemon.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", address);

    QDBusConnection standIn =
        QDBusConnection::connectToBus(QString::fromUtf8(address), StandInConnection);
    QVERIFY2(standIn.isConnected(), qPrintable(standIn.lastError().message()));
    QVERIFY(standIn.registerService(LoginService));
    QVERIFY(standIn.registerObject(LoginPath, &m_manager, QDBusConnection::ExportScriptableSlots));
}

void SystemPowerOffTest::init()
{
    m_manager.powerOffCalls.clear();
}

void SystemPowerOffTest::cleanupTestCase()
{
    QDBusConnection::disconnectFromBus(StandInConnection);
    if (m_busDaemon.state() != QProcess::NotRunning) {
        m_busDaemon.terminate();
        if (!m_busDaemon.waitForFinished(30000)) {
            m_busDaemon.kill();
            m_busDaemon.waitForFinished(30000);
        }
    }
    QVERIFY(reapChildren(10000));
    QVERIFY2(!QFileInfo::exists(m_toolMarker), "one of the machine's power-off tools was run");
}

void SystemPowerOffTest::drainSystemBus()
{
    const QDBusMessage ping = QDBusMessage::createMethodCall(
        LoginService, LoginPath, ManagerInterface, QStringLiteral("Ping"));
    QDBusPendingCall reply = QDBusConnection::systemBus().asyncCall(ping);
    QTRY_VERIFY_WITH_TIMEOUT(reply.isFinished(), 30000);
    QVERIFY2(!reply.isError(), qPrintable(reply.error().message()));
}

void SystemPowerOffTest::commandIsTheOnlyStep()
{
    const QString marker = m_dir.filePath(QStringLiteral("command-ran"));
    const QString script = m_dir.filePath(QStringLiteral("power off.sh"));
    QVERIFY(writeFile(script, markerScript(marker), Runnable));

    // The setting is a command line: a quoted program and its arguments.
    SystemPowerOff powerOff;
    QVERIFY(
        powerOff.powerOff(QStringLiteral("\"%1\" --now \"at once\"").arg(script).toStdString()));

    QTRY_COMPARE_WITH_TIMEOUT(markerLines(marker), QStringList{QStringLiteral("--now at once")},
                              30000);
    // The user's command may replace the power-off: logind is not asked.
    drainSystemBus();
    QCOMPARE(m_manager.powerOffCalls, QList<bool>{});
}

void SystemPowerOffTest::withoutCommandLoginManagerAloneIsAsked()
{
    SystemPowerOff powerOff;
    QVERIFY(powerOff.powerOff(std::nullopt));
    drainSystemBus();
    QCOMPARE(m_manager.powerOffCalls, QList<bool>{false});
}

void SystemPowerOffTest::commandThatCannotStartIsAFailure_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("missing program") << m_dir.filePath(QStringLiteral("gone/poweroff"));
    const QString notRunnable = m_dir.filePath(QStringLiteral("not-runnable.sh"));
    QVERIFY(
        writeFile(notRunnable, markerScript(m_dir.filePath(QStringLiteral("never"))), NotRunnable));
    QTest::newRow("program without the run bit") << notRunnable;
    QTest::newRow("empty command") << QString();
}

void SystemPowerOffTest::commandThatCannotStartIsAFailure()
{
    QFETCH(QString, command);
    SystemPowerOff powerOff;
    QVERIFY(!powerOff.powerOff(command.toStdString()));
    // Nothing else is tried in its place.
    drainSystemBus();
    QCOMPARE(m_manager.powerOffCalls, QList<bool>{});
}

QTEST_GUILESS_MAIN(SystemPowerOffTest)
#include "SystemPowerOffTest.moc"
