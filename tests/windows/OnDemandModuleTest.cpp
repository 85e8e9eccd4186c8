// The program's network and print modules are found through the executable's
// own RUNPATH ($ORIGIN-relative here, as in the installed program) and opened
// by their full path; a module that cannot be used is refused with one line
// on standard error.

#include "OnDemandModule.h"

#include "ModuleEntries.h"
#include "StderrCapture.h"
#include "WindowTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>

using namespace plumtick;
using test::StderrCapture;

namespace {

// The folder the build puts the modules in, fixed at compile time; the RUNPATH result is compared
// with it and the network module is copied from it.
const QString BuildModules = QStringLiteral(PLUMTICK_MODULE_BUILD_DIR);

} // namespace

class OnDemandModuleTest : public QObject {
    Q_OBJECT
private slots:
    void init() { test::failOnUnexpectedWarnings(); }
    void buildModulesAreFoundThroughTheOwnRunpath();
    void firstFolderHoldingTheModuleWins();
    void unusableModuleIsRefusedWithOneLine_data();
    void unusableModuleIsRefusedWithOneLine();
};

void OnDemandModuleTest::buildModulesAreFoundThroughTheOwnRunpath()
{
    const std::vector<std::string> folders = ownLibraryFolders();
    // Exactly one folder is expected, so the RUNPATH names only this one entry.
    QCOMPARE(folders.size(), size_t(1));
    // $ORIGIN is resolved to this executable's folder.
    QVERIFY2(std::filesystem::equivalent(folders.front(), BuildModules.toStdString()),
             folders.front().c_str());

    // Collects standard error while it lives; empty text proves a successful load prints nothing.
    StderrCapture errors;
    OnDemandModule network(NetworkModuleName);
    QVERIFY(network.entry(NetworkReachabilitySymbol));
    QVERIFY(network.entry(CounterRequestSymbol));
    OnDemandModule print(PrintModuleName);
    QVERIFY(print.entry(PrintReportSymbol));
    QCOMPARE(errors.text(), QString());
}

void OnDemandModuleTest::firstFolderHoldingTheModuleWins()
{
    QTemporaryDir empty;
    StderrCapture errors;
    // The empty folder comes first: the module is not there, so the search goes on to the build
    // folder, and the miss in the first folder must not be reported.
    OnDemandModule print(PrintModuleName, {empty.path().toStdString(), BuildModules.toStdString()});
    QVERIFY(print.entry(PrintReportSymbol));
    QCOMPARE(errors.text(), QString());
}

void OnDemandModuleTest::unusableModuleIsRefusedWithOneLine_data()
{
    // What the print module's folder holds as libplumtick_print.so.
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("cause");
    // Each row's cause is the fragment the error line must contain: no file at all, a 4-byte file,
    // a copy of the network module lacking the print entry, or an empty folder list.
    QTest::newRow("nothing") << QString() << "libplumtick_print.so: cannot open shared object file";
    QTest::newRow("text") << "text"
                          << "libplumtick_print.so: file too short";
    QTest::newRow("another module") << "network module"
                                    << "undefined symbol: plumtick_print_report";
    QTest::newRow("no folder at all") << "no folder"
                                      << "the program names no folder";
}

void OnDemandModuleTest::unusableModuleIsRefusedWithOneLine()
{
    QFETCH(QString, content);
    QFETCH(QString, cause);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("libplumtick_print.so"));
    if (content == "text") {
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write("text") == 4);
    } else if (content == "network module") {
        QVERIFY(QFile::copy(BuildModules + "/libplumtick_network.so", file));
    }
    std::vector<std::string> folders{folder.path().toStdString()};
    // With no folders the loader has nowhere to look and must say so itself.
    if (content == "no folder")
        folders.clear();

    StderrCapture errors;
    OnDemandModule print(PrintModuleName, folders);
    QCOMPARE(print.entry(PrintReportSymbol), nullptr);
    const QString line = errors.text();
    // The line must start with the fixed prefix, name the cause and hold exactly one newline, at
    // its end.
    QVERIFY2(line.startsWith("plumtick: cannot load the module plumtick_print: ") &&
                 line.contains(cause) && line.count('\n') == 1 && line.endsWith('\n'),
             qPrintable(line));

    // Tried again, and refused again, at the next call.
    StderrCapture again;
    // The failure is not cached silently: a second call tries again and prints the same line
    // again.
    QCOMPARE(print.entry(PrintReportSymbol), nullptr);
    QCOMPARE(again.text(), line);
}

QTEST_MAIN(OnDemandModuleTest)
#include "OnDemandModuleTest.moc"
