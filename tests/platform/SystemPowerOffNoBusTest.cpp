// Powering off when no system bus can be reached: the user's command is still
// the only step; without one, "systemctl poweroff" is run in place of the bus
// request, and only when that cannot be started either is it a failure.
// A process of its own, because the system bus address is read once per
// process. The machine's tools are stand-ins first on PATH.

#include "StandIns.h"
#include "SystemPowerOff.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace plumtick;
using namespace plumtick::test;

class SystemPowerOffNoBusTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void commandIsTheOnlyStep();
    void withoutCommandSystemctlIsRun();
    void nothingThatCanBeStartedIsAFailure();

private:
    QTemporaryDir m_dir;
    QString m_toolMarker;
};

void SystemPowerOffNoBusTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(becomeSubreaper());
    m_toolMarker = m_dir.filePath(QStringLiteral("machine-tool-ran"));
    QVERIFY(shieldPowerTools(m_dir.filePath(QStringLiteral("bin")), m_toolMarker));
    qputenv("DBUS_SYSTEM_BUS_ADDRESS",
            "unix:path=" + QFile::encodeName(m_dir.filePath(QStringLiteral("no-bus"))));
}

void SystemPowerOffNoBusTest::cleanupTestCase()
{
    QVERIFY(reapChildren(10000));
    // Only the one case that expects it ran a tool, once: "systemctl poweroff".
    QCOMPARE(markerLines(m_toolMarker), QStringList{QStringLiteral("poweroff")});
}

void SystemPowerOffNoBusTest::commandIsTheOnlyStep()
{
    const QString marker = m_dir.filePath(QStringLiteral("command-ran"));
    const QString script = m_dir.filePath(QStringLiteral("poweroff.sh"));
    QVERIFY(writeFile(script, markerScript(marker), Runnable));

    SystemPowerOff powerOff;
    QVERIFY(powerOff.powerOff(script.toStdString()));
    QTRY_COMPARE_WITH_TIMEOUT(markerLines(marker), QStringList{QStringLiteral("(none)")}, 30000);
    QVERIFY(reapChildren(10000));
    QVERIFY2(!QFileInfo::exists(m_toolMarker), "a machine tool ran beside the user's command");
}

void SystemPowerOffNoBusTest::withoutCommandSystemctlIsRun()
{
    SystemPowerOff powerOff;
    QVERIFY(powerOff.powerOff(std::nullopt));
    QTRY_COMPARE_WITH_TIMEOUT(markerLines(m_toolMarker), QStringList{QStringLiteral("poweroff")},
                              30000);
}

void SystemPowerOffNoBusTest::nothingThatCanBeStartedIsAFailure()
{
    // A PATH on which no systemctl can be found.
    const QByteArray path = qgetenv("PATH");
    const QString empty = m_dir.filePath(QStringLiteral("empty-bin"));
    QVERIFY(QDir().mkpath(empty));
    qputenv("PATH", QFile::encodeName(empty));
    SystemPowerOff powerOff;
    const bool issued = powerOff.powerOff(std::nullopt);
    qputenv("PATH", path);
    QVERIFY(!issued);
}

QTEST_GUILESS_MAIN(SystemPowerOffNoBusTest)
#include "SystemPowerOffNoBusTest.moc"
