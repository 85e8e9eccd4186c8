// The program without its network and print modules: this executable's
// RUNPATH names an empty folder. The user meets the failures the program
// already reports (not connected, no counter request, the print refused),
// and standard error says which module is missing and why.

#include "Network.h"
#include "ProgramWindows.h"
#include "StderrCapture.h"
#include "TaskTableWindow.h"
#include "WindowTestSupport.h"

#include <QAction>
#include <QTcpServer>
#include <QTextEdit>
#include <QtTest>

using namespace plumtick;
using test::StderrCapture;
using test::WindowRig;

namespace {

void expectOneLineAbout(const QString& module, const QString& text)
{
    QVERIFY2(text.startsWith("plumtick: cannot load the module " + module + ": ") &&
                 text.contains("/lib" + module + ".so: cannot open shared object file") &&
                 text.count('\n') == 1,
             qPrintable(text));
}

} // namespace

class MissingModulesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { test::failOnUnexpectedWarnings(); }
    void withoutTheNetworkModuleTheProgramIsOffline();
    void withoutThePrintModuleThePrintFails();
};

void MissingModulesTest::withoutTheNetworkModuleTheProgramIsOffline()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const QString address =
        QStringLiteral("http://127.0.0.1:%1/licznik/licznik.php").arg(server.serverPort());

    StderrCapture connectedErrors;
    QVERIFY(!systemConnected());
    expectOneLineAbout("plumtick_network", connectedErrors.text());

    StderrCapture counterErrors;
    sendCounterRequest(address, 300);
    expectOneLineAbout("plumtick_network", counterErrors.text());
    // Long enough for a connection to the loopback address to arrive.
    QVERIFY(!server.waitForNewConnection(300));
}

void MissingModulesTest::withoutThePrintModuleThePrintFails()
{
    WindowRig rig;
    RegKey key = rig.prepareKey();
    test::storeSlot(key, 2, {.time = "23:00:00", .message = "Kupić chleb"});
    rig.start();
    TaskTableWindow table(rig.main->context());
    connectTaskTable(table, *rig.main);
    table.show();

    StderrCapture errors;
    table.printAction->trigger();
    QCOMPARE(rig.modals.alerts,
             QStringList{"Operacja wydruku nie może zostać zrealizowana. Powód nieznany."});
    expectOneLineAbout("plumtick_print", errors.text());
    // What was to be printed is still shown.
    QCOMPARE(table.reportText->toPlainText(), QStringLiteral("\n\nZadanie nr 2:\nKupić chleb\n"));
}

QTEST_MAIN(MissingModulesTest)
#include "MissingModulesTest.moc"
