// Starting a slot's program with real processes and real files: a script
// with a shebang and the run bit starts without a shell and without
// arguments; anything the system cannot execute is reported as not started.

#include "ProcessLauncher.h"

#include "StandIns.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace plumtick;
using namespace plumtick::test;

class ProcessLauncherTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void runnableScriptStartsWithoutArguments_data();
    void runnableScriptStartsWithoutArguments();
    void fileThatCannotRunIsNotStarted_data();
    void fileThatCannotRunIsNotStarted();

private:
    QTemporaryDir m_dir;
};

void ProcessLauncherTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(becomeSubreaper());
}

void ProcessLauncherTest::cleanupTestCase()
{
    QVERIFY(reapChildren(10000));
}

void ProcessLauncherTest::runnableScriptStartsWithoutArguments_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain name") << QStringLiteral("remind.sh");
    // No shell sees the path: spaces and shell characters are part of the name.
    QTest::newRow("spaces and shell characters")
        << QStringLiteral("my programs/run me; $(echo x) & 'now'.sh");
}

void ProcessLauncherTest::runnableScriptStartsWithoutArguments()
{
    QFETCH(QString, name);
    const QString script = m_dir.filePath(name);
    QVERIFY(QDir().mkpath(QFileInfo(script).absolutePath()));
    const QString marker =
        m_dir.filePath(QStringLiteral("started-%1").arg(QTest::currentDataTag()));
    QVERIFY(writeFile(script, markerScript(marker), Runnable));

    ProcessLauncher launcher;
    QVERIFY(launcher.start(script.toStdString()));
    // The program runs on its own; only its trace tells that it started.
    QTRY_COMPARE_WITH_TIMEOUT(markerLines(marker), QStringList{QStringLiteral("(none)")}, 30000);
}

void ProcessLauncherTest::fileThatCannotRunIsNotStarted_data()
{
    QTest::addColumn<QString>("path");
    const QString marker = m_dir.filePath(QStringLiteral("never-started"));

    const QString noRunBit = m_dir.filePath(QStringLiteral("no-run-bit.sh"));
    QVERIFY(writeFile(noRunBit, markerScript(marker), NotRunnable));
    QTest::newRow("script without the run bit") << noRunBit;

    // Runnable, but neither a shebang nor a binary format the system knows;
    // a shell would run it anyway.
    const QString noShebang = m_dir.filePath(QStringLiteral("no-shebang"));
    QByteArray body = markerScript(marker);
    body.remove(0, body.indexOf('\n') + 1);
    QVERIFY(writeFile(noShebang, body, Runnable));
    QTest::newRow("runnable file without shebang") << noShebang;

    QTest::newRow("missing file") << m_dir.filePath(QStringLiteral("gone/remind.sh"));

    const QString folder = m_dir.filePath(QStringLiteral("a-folder"));
    QVERIFY(QDir().mkpath(folder));
    QTest::newRow("folder") << folder;
}

void ProcessLauncherTest::fileThatCannotRunIsNotStarted()
{
    QFETCH(QString, path);
    ProcessLauncher launcher;
    QVERIFY(!launcher.start(path.toStdString()));
}

QTEST_GUILESS_MAIN(ProcessLauncherTest)
#include "ProcessLauncherTest.moc"
