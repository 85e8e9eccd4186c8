// "Drukuj" prints the task report on the system's default printer: a CUPS
// server of this test alone, whose default queue writes a PDF file that
// pdftotext reads back.

#include "KeyboardMenuBar.h"
#include "ProgramWindows.h"
#include "TaskTableWindow.h"
#include "WindowTestSupport.h"
#include "store/ValueNames.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableWidget>
#include <QtTest>
#include <csignal>
#include <map>
#include <sys/prctl.h>
#include <sys/stat.h>

using namespace plumtick;
using test::WindowRig;

namespace {

constexpr auto Queue = "FILEPDF";

QString findTool(const QString& name)
{
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/bin", "/sbin", "/bin"});
    return path;
}

struct ToolRun {
    bool ok = false; // started and ended with exit code 0
    QString output;  // standard output and error together
};

ToolRun runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ToolRun run;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        run.output = program + QStringLiteral(" did not finish: ") + process.errorString();
        return run;
    }
    run.output = QString::fromUtf8(process.readAll());
    run.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return run;
}

bool writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

// The server's files and folders, all under the test's folder (%1).
constexpr auto CupsFiles = R"(ServerRoot %1/root
StateDir %1/state
CacheDir %1/cache
RequestRoot %1/spool
TempDir %1/tmp
ErrorLog %1/log/error_log
AccessLog %1/log/access_log
PageLog %1/log/page_log
Printcap %1/printcap
FileDevice Yes
)";

// Its socket (%1) only, no sharing, no passwords. A failed job ends at once,
// and a job's attributes are on disk by the time it has printed.
constexpr auto CupsdConf = R"(LogLevel info
Listen %1
Browsing No
WebInterface No
ErrorPolicy abort-job
DirtyCleanInterval 0
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
)";

// A CUPS server of its own: configuration, spool, logs and socket in a
// temporary folder, listening on that socket only, with one file queue as the
// default printer. This process and its children talk to it alone.
class PrivateCups {
public:
    ~PrivateCups() { stop(); }

    // Empty on success, else what went wrong.
    QString start()
    {
        for (const char* name : {"cupsd", "lpadmin", "lpstat", "pdftotext"}) {
            m_tools[name] = findTool(QString::fromLatin1(name));
            if (m_tools[name].isEmpty())
                return QStringLiteral("%1 is missing (scripts/setup.sh installs it)").arg(name);
        }
        if (!m_folder.isValid())
            return QStringLiteral("no temporary folder");
        const QString top = m_folder.path();
        // The filters run as the lp user and must reach the spool and the PPD.
        QFile::setPermissions(top, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                       QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                       QFileDevice::ExeOther);
        for (const char* sub : {"root", "state", "cache", "spool", "tmp", "log", "out", "home"})
            QDir(top).mkdir(QString::fromLatin1(sub));
        // Like /tmp: the filters write their temporary files there.
        if (chmod(QFile::encodeName(top + "/tmp").constData(), 01777) != 0)
            return QStringLiteral("cannot open the temporary folder to the filters");

        const bool written =
            writeFile(top + "/root/cups-files.conf", QString::fromLatin1(CupsFiles).arg(top)) &&
            writeFile(top + "/root/cupsd.conf", QString::fromLatin1(CupsdConf).arg(socket()));
        if (!written)
            return QStringLiteral("cannot write the server's configuration");

        // Client side: this server only, no system or user printer settings.
        qputenv("CUPS_SERVER", socket().toUtf8());
        qputenv("CUPS_SERVERROOT", (top + "/root").toUtf8());
        qputenv("HOME", (top + "/home").toUtf8());

        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        // Should this test die, the server goes with it.
        m_cupsd.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_cupsd.start(m_tools["cupsd"],
                      {"-f", "-c", top + "/root/cupsd.conf", "-s", top + "/root/cups-files.conf"});
        if (!m_cupsd.waitForStarted())
            return QStringLiteral("cupsd did not start: ") + m_cupsd.errorString();

        if (!waitUntilRunning())
            return QStringLiteral("cupsd is not answering:\n") +
                   QString::fromUtf8(m_cupsd.readAll()) + errorLog();
        const ToolRun added =
            runTool(m_tools["lpadmin"],
                    {"-p", Queue, "-E", "-v", "file:" + printedFile(), "-m",
                     "lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd", "-o", "PageSize=A4"});
        if (!added.ok)
            return QStringLiteral("lpadmin -p failed: ") + added.output + errorLog();
        const ToolRun chosen = runTool(m_tools["lpadmin"], {"-d", Queue});
        if (!chosen.ok)
            return QStringLiteral("lpadmin -d failed: ") + chosen.output;
        return {};
    }

    // Ends the server by its process id and waits for it.
    void stop()
    {
        if (m_cupsd.state() == QProcess::NotRunning)
            return;
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(10000)) {
            m_cupsd.kill();
            m_cupsd.waitForFinished();
        }
    }

    QString socket() const { return m_folder.path() + "/cups.sock"; }
    QString printedFile() const { return m_folder.path() + "/out/printed.pdf"; }

    // True once the queue has finished n jobs and holds no other.
    bool finishedJobs(int n)
    {
        const ToolRun pending = runTool(m_tools["lpstat"], {"-o", Queue});
        const ToolRun done = runTool(m_tools["lpstat"], {"-W", "completed", "-o", Queue});
        return pending.ok && pending.output.trimmed().isEmpty() && done.ok &&
               done.output.trimmed().split('\n', Qt::SkipEmptyParts).size() == n;
    }

    // The job's attributes as the server keeps them after it has printed.
    QByteArray jobControlFile(int job) const
    {
        QFile file(m_folder.path() +
                   QStringLiteral("/spool/c%1").arg(job, 5, 10, QLatin1Char('0')));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    ToolRun pdftotext(const QStringList& options)
    {
        return runTool(m_tools["pdftotext"], options + QStringList{printedFile(), "-"});
    }

    QString errorLog() const
    {
        QFile file(m_folder.path() + "/log/error_log");
        return file.open(QIODevice::ReadOnly) ? QStringLiteral("\nerror_log:\n") +
                                                    QString::fromUtf8(file.readAll().right(4000))
                                              : QString();
    }

private:
    bool waitUntilRunning()
    {
        for (int attempt = 0; attempt < 300; ++attempt) {
            if (m_cupsd.state() != QProcess::Running)
                return false;
            if (runTool(m_tools["lpstat"], {"-r"}).output.contains("scheduler is running"))
                return true;
            QTest::qWait(100);
        }
        return false;
    }

    QTemporaryDir m_folder{QDir::tempPath() + "/plumtick-print-XXXXXX"};
    QProcess m_cupsd;
    std::map<std::string, QString> m_tools;
};

// The text lines of the printed file that hold something.
QStringList printedLines(const QString& text)
{
    QStringList lines;
    for (QString line : text.split('\n')) {
        line.remove(QLatin1Char('\f'));
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    }
    return lines;
}

// Where the first word of the printed page starts, in points from the left.
double firstWordLeft(const QString& boundingBoxes)
{
    static const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\""));
    const auto match = word.match(boundingBoxes);
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

} // namespace

class TaskReportPrintTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { test::failOnUnexpectedWarnings(); }
    void cleanupTestCase() { m_cups.stop(); }

    void printsTheReportOnTheDefaultPrinter();

private:
    PrivateCups m_cups;
};

void TaskReportPrintTest::initTestCase()
{
    const QString problem = m_cups.start();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TaskReportPrintTest::printsTheReportOnTheDefaultPrinter()
{
    WindowRig rig;
    RegKey key = rig.prepareKey();
    test::storeSlot(key, 2, {.time = "23:00:00", .message = "Kupić chleb"});
    key.writeText(valueName(stem::Message, 5), "Zadzwonić\r\ndo banku"); // not armed
    test::storeSlot(key, 8, {.time = "23:00:00", .message = ""});
    key.writeFlag(valueName(stem::Shutdown, 8), true); // shutdown only: not listed
    test::storeSlot(key, 10, {.time = "23:00:00", .message = "Zażółć gęślą jaźń"});
    rig.start();
    TaskTableWindow table(rig.main->context());
    connectTaskTable(table, *rig.main);
    table.show();
    const QPoint drukuj = table.printMenuBar->actionGeometry(table.printAction).center();

    QTest::mouseClick(table.printMenuBar, Qt::LeftButton, {}, drukuj);
    QCOMPARE(rig.modals.alerts, QStringList());
    QTRY_VERIFY2_WITH_TIMEOUT(m_cups.finishedJobs(1), qPrintable(m_cups.errorLog()), 60000);

    const ToolRun text = m_cups.pdftotext({"-enc", "UTF-8"});
    QVERIFY2(text.ok, qPrintable(text.output + m_cups.errorLog()));
    QCOMPARE(printedLines(text.output).join(" | "),
             QStringLiteral("Zadanie nr 2: | Kupić chleb | Zadanie nr 5: | Zadzwonić | do banku | "
                            "Zadanie nr 10: | Zażółć gęślą jaźń"));
    QVERIFY(m_cups.jobControlFile(1).contains(QByteArray("job-name\0\x08Plumtick", 18)));
    const ToolRun firstBoxes = m_cups.pdftotext({"-bbox"});
    QVERIFY2(firstBoxes.ok, qPrintable(firstBoxes.output));

    // A second print in the same run, from the keyboard (F10 reaches
    // "Drukuj", Enter runs it), is indented 20 points further.
    table.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&table));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    QCOMPARE(QApplication::focusWidget(), table.printMenuBar);
    QCOMPARE(table.printMenuBar->activeAction(), table.printAction);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), table.taskGrid);
    QTRY_VERIFY2_WITH_TIMEOUT(m_cups.finishedJobs(2), qPrintable(m_cups.errorLog()), 60000);
    const ToolRun secondBoxes = m_cups.pdftotext({"-bbox"});
    QVERIFY2(secondBoxes.ok, qPrintable(secondBoxes.output));
    const double shift = firstWordLeft(secondBoxes.output) - firstWordLeft(firstBoxes.output);
    QVERIFY2(std::abs(shift - 20) < 1.5, qPrintable(QString::number(shift)));

    // Ctrl+P prints as well.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    QTRY_VERIFY2_WITH_TIMEOUT(m_cups.finishedJobs(3), qPrintable(m_cups.errorLog()), 60000);
    QCOMPARE(rig.modals.alerts, QStringList());
}

QTEST_MAIN(TaskReportPrintTest)
#include "TaskReportPrintTest.moc"
