// Powering off when no system bus can be reached: the request cannot be
// issued, which is a failure, but the power-off command has run first.
// A process of its own, because the system bus address is read once per
// process.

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
    void unreachableBusIsAFailure();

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
    QVERIFY2(!QFileInfo::exists(m_toolMarker), "one of the machine's power-off tools was run");
}

void SystemPowerOffNoBusTest::unreachableBusIsAFailure()
{
    const QString marker = m_dir.filePath(QStringLiteral("command-ran"));
    const QString script = m_dir.filePath(QStringLiteral("poweroff.sh"));
    QVERIFY(writeFile(script, markerScript(marker), Runnable));

    SystemPowerOff powerOff(script);
    QVERIFY(!powerOff.powerOff());
    QTRY_COMPARE_WITH_TIMEOUT(markerLines(marker), QStringList{QStringLiteral("(none)")}, 30000);
}

QTEST_GUILESS_MAIN(SystemPowerOffNoBusTest)
#include "SystemPowerOffNoBusTest.moc"
