#include "Network.h"

#include "WindowTestSupport.h"
#include "net/RouteTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace plumtick;

namespace {

QStringList threadNames()
{
    QStringList names;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly))
            names << QString::fromUtf8(comm.readAll()).trimmed();
    }
    return names;
}

} // namespace

class NetworkTest : public QObject {
    Q_OBJECT
private slots:
    void connectedTestLeavesNoThreadBehind();
};

// The connected test runs once at start-up; the program then lives in the
// tray for days, and nothing that test loaded may keep a thread of its own
// there (the bus connection's thread is the program's anyway).
void NetworkTest::connectedTestLeavesNoThreadBehind()
{
    // No network service answers: a system bus that is not there.
    QTemporaryDir folder;
    qputenv("DBUS_SYSTEM_BUS_ADDRESS",
            "unix:path=" + QFile::encodeName(folder.filePath(QStringLiteral("no-bus"))));

    QCOMPARE(systemConnected(), hasDefaultRoute(KernelRouteTable));
    QCoreApplication::processEvents();
    QVERIFY2(!threadNames().contains(QStringLiteral("gmain")),
             qPrintable(threadNames().join(QLatin1Char(' '))));
}

QTEST_MAIN(NetworkTest)
#include "NetworkTest.moc"
