// The frame of the main window on a real hive: start-up and its fatal
// problems, hiding to the tray, quitting, the window's own keys, deleting all
// tasks, and errors that escape a handler.

#include "LanguageStep.h"
#include "MainControls.h"
#include "PictureButton.h"
#include "Program.h"
#include "ProgramWindows.h"
#include "StderrCapture.h"
#include "WindowTestSupport.h"
#include "engine/ReminderEngine.h"
#include "store/Hive.h"
#include "store/ValueNames.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QtTest>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>

using namespace plumtick;
using test::WindowRig;

namespace {

// Titles of the three questions; modals.questions collects the titles and questionBodies the
// texts, and the tests check both.
const QString ChangedTitle = QStringLiteral("Zmiana danych ...");
const QString QuitTitle = QStringLiteral("Czy zakończyć program ?");
const QString DeleteAllTitle = QStringLiteral("Usuń Zadania ...");

// Sets an environment variable for one test and puts the old value back.
class EnvironmentChange {
public:
    // The old value is read before the new one is set, and an unset variable is kept as nullopt so
    // the destructor unsets it again rather than leaving it empty.
    EnvironmentChange(const char* name, std::optional<QByteArray> value)
        : m_name(name),
          m_old(qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name))
                                                : std::nullopt)
    {
        set(value);
    }
    // Restoring in the destructor puts the environment back even when a failed QCOMPARE returns
    // from the test early.
    ~EnvironmentChange() { set(m_old); }

private:
    // nullopt unsets the variable, whereas an empty QByteArray would set it to the empty string, a
    // different case for code that asks whether it is set.
    void set(const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv(m_name, *value);
        else
            qunsetenv(m_name);
    }
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* m_name;
    std::optional<QByteArray> m_old;
};

// Returns an empty array when the file cannot be opened, so callers that need content check that
// it is not empty.
QByteArray fileBytes(const std::filesystem::path& path)
{
    QFile file(QString::fromStdString(path.string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFileBytes(const std::filesystem::path& path, const QByteArray& bytes)
{
    // Parent folders are made first; create_directories throws if that fails, for instance when a
    // parent is a regular file.
    std::filesystem::create_directories(path.parent_path());
    QFile file(QString::fromStdString(path.string()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The text of the fatal start-up problem, or nothing when construction went
// through; its detail goes to `detail` when asked for.
std::optional<QString> startupProblem(WindowRig& rig, QString* detail = nullptr)
{
    // Only FatalStartup is caught; any other exception leaves the helper and fails the test.
    try {
        rig.construct();
    } catch (const FatalStartup& problem) {
        // The detail goes out only when asked for, while the text is what the helper returns.
        if (detail)
            *detail = problem.detail;
        return problem.text;
    }
    return std::nullopt;
}

// Types the hour over the old one and sets the minute to "30", so "18" leaves the editor at 18:30;
// the minute box gets no click, its text is only replaced.
void editHour(MainWindow& main, const QString& hour)
{
    QLineEdit* edit = controlsOf(main).hourBox->lineEdit();
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClicks(edit, hour);
    controlsOf(main).minuteBox->lineEdit()->selectAll();
    QTest::keyClicks(controlsOf(main).minuteBox->lineEdit(), QStringLiteral("30"));
}

} // namespace

// Each test builds its own rig, so no test sees another's hive or window.
class MainShellTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before every row of every test.
    void init() { test::failOnUnexpectedWarnings(); }

    void startUpOpensTheWindowUntilItWasOnceHidden_data();
    void startUpOpensTheWindowUntilItWasOnceHidden();
    void unusableHiveEndsStartUpAndStaysUntouched_data();
    void unusableHiveEndsStartUpAndStaysUntouched();
    void startUpProblemBoxShowsItsCauseAndWritesItToStandardError();
    void dataFolderThatCannotBeMadeEndsStartUp_data();
    void dataFolderThatCannotBeMadeEndsStartUp();
    void hidingWithUnsavedChangesAsks_data();
    void hidingWithUnsavedChangesAsks();
    void firstHideShowsTheBalloonOnceAndTheCloseBoxOnlyHides();
    void withoutATrayTheWindowOnlyMinimises();
    void windowInTheTrayIsMadeAgainAsItWas_data();
    void windowInTheTrayIsMadeAgainAsItWas();
    void quittingTakesAYes_data();
    void quittingTakesAYes();
    void windowKeys_data();
    void windowKeys();
    void archiveIsShownReadable();
    void archiveThatCannotBeShown_data();
    void archiveThatCannotBeShown();
    void deleteAllTasks_data();
    void deleteAllTasks();
    void wrongTypedValueWhileLoadingIsShownAndTheProgramGoesOn();
    void deletedHiveIsSaidOnceInTheAlertBoxWithoutATray();
};

void MainShellTest::startUpOpensTheWindowUntilItWasOnceHidden_data()
{
    // hiddenBefore stands for the FirstStart flag, which the first hide writes.
    QTest::addColumn<bool>("hiddenBefore");
    QTest::newRow("first start") << false;
    QTest::newRow("after the first hide") << true;
}

void MainShellTest::startUpOpensTheWindowUntilItWasOnceHidden()
{
    QFETCH(bool, hiddenBefore);
    WindowRig rig;
    // FirstStart present at start means the window starts hidden.
    if (hiddenBefore)
        rig.prepareKey().writeFlag(global::FirstStart, true);
    rig.start();

    // Offscreen there is no tray: all six attempts are made, each after its
    // pause.
    QCOMPARE(rig.waits, 6);
    // The six pauses add up to 12000 ms, 2000 ms each on average.
    QCOMPARE(rig.waitedMs, 12000);
    // No tray item gets added offscreen.
    QVERIFY(!rig.main->trayAdded());
    QCOMPARE(rig.main->isVisible(), !hiddenBefore);
    if (!hiddenBefore) {
        // On a first start the window is centred on the primary screen, within a Manhattan
        // distance of 4 pixels.
        const QPoint offCentre = rig.main->frameGeometry().center() -
                                 QGuiApplication::primaryScreen()->geometry().center();
        QVERIFY(offCentre.manhattanLength() <= 4);
    }
    // Start-up makes the data folder, and the window reports the same path as the rig.
    QVERIFY(std::filesystem::is_directory(rig.dataFolder()));
    QCOMPARE(rig.main->dataFolder(), rig.dataFolder());
    QVERIFY(rig.modals.alerts.isEmpty());
}

void MainShellTest::unusableHiveEndsStartUpAndStaysUntouched_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("cause");
    // Each row makes the hive unusable in its own way and gives the cause expected after the path
    // in the detail.
    QTest::newRow("text file") << "text"
                               << ": not a database";
    QTest::newRow("database of another program") << "foreign"
                                                 << ": not a Plumtick hive";
    QTest::newRow("its folder is a file") << "folder"
                                          << ": cannot create the folder";
}

void MainShellTest::unusableHiveEndsStartUpAndStaysUntouched()
{
    QFETCH(QString, kind);
    QFETCH(QString, cause);
    WindowRig rig;
    auto file = rig.hiveFile();
    // In the folder case the detail names the folder, since that is what cannot be made; otherwise
    // it names the file itself.
    const QString named = QString::fromStdString(
        (kind == QLatin1String("folder") ? file.parent_path() : file).string());
    if (kind == QLatin1String("folder")) {
        // A regular file stands where the hive's folder belongs, and file now points at it, so its
        // bytes are what gets checked later.
        file = file.parent_path();
        writeFileBytes(file, "Plumtick");
    } else if (kind == QLatin1String("text")) {
        // 300 lines of text give a file of some kilobytes that SQLite does not accept as a
        // database.
        writeFileBytes(file, QByteArray("Zadania na jutro\n").repeated(300));
    } else {
        std::filesystem::create_directories(file.parent_path());
        // A real SQLite database holding an unrelated table: it opens, but the expected cause says
        // it is not a hive.
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "CREATE TABLE notes(id INTEGER, body TEXT);", nullptr, nullptr,
                              nullptr),
                 SQLITE_OK);
        sqlite3_close(db);
    }
    // The bytes before start-up are compared afterwards to show that start-up wrote nothing; the
    // non-empty check keeps a failed read from comparing empty with empty.
    const QByteArray before = fileBytes(file);
    QVERIFY(!before.isEmpty());

    QString detail;
    // The box text is the same for all three causes; only the detail tells them apart.
    QCOMPARE(startupProblem(rig, &detail),
             std::optional<QString>(QStringLiteral("Problem ... Run15")));
    QVERIFY2(detail.startsWith(named + cause), qPrintable(detail));
    QCOMPARE(fileBytes(file), before);
    // No main window was made, and no tray attempt waited.
    QVERIFY(!rig.main);
    QCOMPARE(rig.waits, 0);
}

void MainShellTest::startUpProblemBoxShowsItsCauseAndWritesItToStandardError()
{
    const FatalStartup problem{QStringLiteral("Problem ... Run15"),
                               QStringLiteral("/home/ala/.config/Plumtick/registry.db: damaged")};
    QString text;
    QString detail;
    // The box is modal and blocks inside reportStartupProblem, so a zero-delay timer that fires
    // from the box's event loop reads it and accepts it, letting the call return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        text = box->text();
        detail = box->detailedText();
        box->accept();
    });
    // Standard error goes to a file for the length of the call.
    QTemporaryFile captured;
    QVERIFY(captured.open());
    // Flushing first keeps output buffered earlier from landing in the captured file.
    std::fflush(stderr);
    // dup keeps the real standard error, and dup2 then points descriptor 2 at the temporary file.
    const int saved = dup(STDERR_FILENO);
    dup2(captured.handle(), STDERR_FILENO);
    reportStartupProblem(problem);
    // Flushed again before restoring, so the report's bytes reach the file and not the terminal.
    std::fflush(stderr);
    // Descriptor 2 gets the real standard error back, and the spare copy is closed.
    dup2(saved, STDERR_FILENO);
    close(saved);

    QCOMPARE(text, problem.text);
    QCOMPARE(detail, problem.detail);
    // Reading starts at the beginning of the captured output.
    captured.seek(0);
    // The line is the program's prefix, the text and the detail joined by ": ", ending in one
    // newline.
    QCOMPARE(QString::fromUtf8(captured.readAll()),
             QStringLiteral("plumtick: Problem ... Run15: "
                            "/home/ala/.config/Plumtick/registry.db: damaged\n"));
}

void MainShellTest::dataFolderThatCannotBeMadeEndsStartUp_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("problem");
    // The base folder exists as a regular file, so making the data folder inside it fails with
    // ENOTDIR.
    QTest::newRow("base folder is a file") << "file"
                                           << "Problem ... Run16";
    // With no usable base at all, the text gets a suffix naming the base that was looked for.
    QTest::newRow("no base folder at all") << "none"
                                           << "Problem ... Run16 (CSIDL_APPDATA)";
}

void MainShellTest::dataFolderThatCannotBeMadeEndsStartUp()
{
    QFETCH(QString, base);
    QFETCH(QString, problem);
    WindowRig rig;
    // Held in optionals so each row changes only the variables it needs; being declared after the
    // rig, they are destroyed, and restore the environment, before the rig is.
    std::optional<EnvironmentChange> home;
    std::optional<EnvironmentChange> data;
    QString expectedDetail;
    if (base == QLatin1String("file")) {
        // Made inside the rig's folder, so the test creates no file outside it.
        const QString path = rig.folder.filePath(QStringLiteral("not-a-folder"));
        writeFileBytes(path.toStdString(), "x");
        data.emplace("XDG_DATA_HOME", path.toUtf8());
        // The folder that could not be made and the system's reason.
        expectedDetail = path + QStringLiteral("/Plumtick: cannot create the folder (") +
                         QString::fromUtf8(std::strerror(ENOTDIR)) + QLatin1Char(')');
    } else {
        // A relative base folder does not count, and there is no home.
        data.emplace("XDG_DATA_HOME", QByteArray("relative/data"));
        // HOME is unset altogether, not set to an empty string.
        home.emplace("HOME", std::nullopt);
        // The detail names both variables the base could come from.
        expectedDetail = QStringLiteral("neither XDG_DATA_HOME nor HOME is set to a full path");
    }

    QString detail;
    // Construction must fail with exactly the row's text.
    QCOMPARE(startupProblem(rig, &detail), std::optional<QString>(problem));
    QCOMPARE(detail, expectedDetail);
    // No tray attempt was made.
    QCOMPARE(rig.waits, 0);
}

void MainShellTest::hidingWithUnsavedChangesAsks_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("tray");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<bool>("gone"); // hidden, or minimised without a tray
    QTest::addColumn<QString>("storedTime");
    QTest::addColumn<QStringList>("alerts");

    // The Minimalizuj button and "Nie": the window hides to the tray, and slot 1 gets its stored
    // "20:00:00" back.
    QTest::newRow("Minimalizuj, Nie")
        << "button" << true << false << "18" << true << "20:00:00" << QStringList();
    QTest::newRow("close box, Nie")
        << "close box" << true << false << "18" << true << "20:00:00" << QStringList();
    // Without a tray Esc minimises instead of hiding, and gone covers both outcomes.
    QTest::newRow("no tray, Esc, Nie")
        << "Esc" << false << false << "18" << true << "20:00:00" << QStringList();
    // "Tak" stores the typed hour with editHour's minute: "18" gives "18:30:00".
    QTest::newRow("close box, Tak")
        << "close box" << true << true << "18" << true << "18:30:00" << QStringList();
    QTest::newRow("Esc, Tak") << "Esc" << true << true << "19" << true << "19:30:00"
                              << QStringList();
    // Hour 24 makes the save after "Tak" fail, so the window stays, and the alert gives the
    // 24-hour format text.
    QTest::newRow("Tak, but the save is refused")
        << "button" << true << true << "24" << false << ""
        << QStringList{QStringLiteral("Niepoprawna godzina (gg:mm). Np. 17:45.")};
}

// "Nie" drops the changes: the slot is back as it was stored, armed as
// before, and so is the editor.
void MainShellTest::hidingWithUnsavedChangesAsks()
{
    QFETCH(QString, how);
    QFETCH(bool, tray);
    QFETCH(bool, answer);
    QFETCH(QString, hour);
    QFETCH(bool, gone);
    QFETCH(QString, storedTime);
    QFETCH(QStringList, alerts);

    WindowRig rig;
    {
        RegKey prepared = rig.prepareKey();
        // Slot 1 repeats every day and fired today, so a "Nie" has a fired date to restore as
        // well.
        test::storeSlot(prepared, 1, {"20:00:00", "12/14/26", Mode::EveryDay, "Basen"});
        prepared.writeText(valueName(stem::FiredDate, 1), "12/14/26"); // fired today
    }
    // Set before start, the call that builds the window.
    rig.trayAvailable = tray;
    rig.start();
    MainWindow& main = *rig.main;
    // Counts only the balloons shown from here on.
    QSignalSpy balloons(&main, &MainWindow::balloonShown);
    const QStringList before = test::slotValues(main.mainKey(), 1);
    // The edit disarms slot 1 at once, which the next lines check.
    editHour(main, hour);
    QVERIFY(main.hasUnsavedChanges());
    QVERIFY(!main.mainKey().exists(valueName(stem::Time, 1)));
    // One answer for the one question expected.
    rig.modals.answers = {answer};

    // The three ways to leave: the button, the close box, and Esc sent to the minute box as a key
    // pressed while editing.
    if (how == QLatin1String("button"))
        QTest::mouseClick(controlsOf(main).minimizeButton, Qt::LeftButton);
    else if (how == QLatin1String("close box"))
        main.close();
    else
        QTest::keyClick(controlsOf(main).minuteBox->lineEdit(), Qt::Key_Escape);

    // Each way asks the same question, once.
    QCOMPARE(rig.modals.questions, QStringList{ChangedTitle});
    QCOMPARE(rig.modals.questionBodies,
             QStringList{QStringLiteral("Wykryto zmianę danych Zadania. Mam je zapamiętać ?")});
    QCOMPARE(rig.modals.alerts, alerts);
    // gone means the window is not shown normally: it is hidden with a tray, or minimised without
    // one.
    QCOMPARE(main.isVisible() && !main.isMinimized(), !gone);
    // Without a tray the window stays visible even when gone, as a minimised window.
    QCOMPARE(main.isVisible(), !tray || !gone);
    // "Tak" leaves the saved time; "Nie" puts every value of slot 1 back, the fired date included.
    if (answer)
        QCOMPARE(QString::fromStdString(main.mainKey().readText(valueName(stem::Time, 1))),
                 storedTime);
    else
        QCOMPARE(test::slotValues(main.mainKey(), 1), before);
    // A refused save keeps the input on screen; dropped input is gone.
    QCOMPARE(controlsOf(main).hourBox->currentText(), answer ? hour : QStringLiteral("20"));
    // Unsaved changes remain only where the window stayed, after a refused save.
    QCOMPARE(main.hasUnsavedChanges(), !gone);
    // The balloon belongs to a hide without changes.
    QCOMPARE(balloons.count(), 0);
    // None of these hides writes the FirstStart flag.
    QVERIFY(!main.mainKey().exists(global::FirstStart));
    // None of these ways quits.
    QCOMPARE(rig.quits, 0);
}

void MainShellTest::firstHideShowsTheBalloonOnceAndTheCloseBoxOnlyHides()
{
    WindowRig rig;
    rig.start();
    MainWindow& main = *rig.main;
    QSignalSpy balloons(&main, &MainWindow::balloonShown);
    QVERIFY(main.isVisible());

    // The first hide with nothing unsaved writes FirstStart and shows one balloon.
    QTest::mouseClick(controlsOf(main).minimizeButton, Qt::LeftButton);
    QVERIFY(!main.isVisible());
    QVERIFY(main.mainKey().readFlag(global::FirstStart));
    QCOMPARE(balloons.count(), 1);
    // The balloon's two arguments are its title and its text.
    QCOMPARE(balloons.at(0).at(0).toString(), QStringLiteral("Plumtick"));
    QCOMPARE(balloons.at(0).at(1).toString(), QStringLiteral("Znajdziesz mnie tutaj !"));

    // The tray item's action opens the window again.
    controlsOf(main).trayOpenAction->trigger();
    QVERIFY(main.isVisible());
    // The close box hides the window and asks nothing, and a second hide shows no second balloon.
    main.close();
    QVERIFY(!main.isVisible());
    QCOMPARE(balloons.count(), 1);
    QVERIFY(rig.modals.questions.isEmpty());
    QCOMPARE(rig.quits, 0);
}

// Without a tray the window goes to the taskbar, and the one-time notice
// comes in the alert box, which is there to be read.
void MainShellTest::withoutATrayTheWindowOnlyMinimises()
{
    WindowRig rig;
    rig.trayAvailable = false;
    rig.start();
    MainWindow& main = *rig.main;
    QSignalSpy balloons(&main, &MainWindow::balloonShown);

    QTest::mouseClick(controlsOf(main).minimizeButton, Qt::LeftButton);
    // Without a tray the notice comes as an alert in place of a balloon.
    QCOMPARE(rig.modals.alerts,
             QStringList{QStringLiteral("Plumtick działa dalej i przypomni o zadaniach. Aby "
                                        "otworzyć okno, uruchom go ponownie.")});
    // The notice writes FirstStart, as the balloon does with a tray.
    QVERIFY(main.mainKey().readFlag(global::FirstStart));
    QVERIFY(main.isVisible());
    QVERIFY(main.isMinimized());
    QCOMPARE(balloons.count(), 0);

    // The way back (a second start, the tray item) restores it; the close
    // box and Esc minimise it again, without a second notice.
    main.openFromTray();
    QVERIFY(!main.isMinimized());
    // The close box minimises instead of hiding.
    main.close();
    QVERIFY(main.isVisible());
    QVERIFY(main.isMinimized());
    main.openFromTray();
    // Esc minimises just as the close box does.
    QTest::keyClick(controlsOf(main).minuteBox->lineEdit(), Qt::Key_Escape);
    QVERIFY(main.isMinimized());
    // One notice over all three minimises.
    QCOMPARE(rig.modals.alerts.size(), 1);
    QCOMPARE(rig.quits, 0);
}

// What a person sees of the window: its captions, the selected slot's
// values, the selector that stands out, the names a screen reader speaks and
// the Tab order.
QStringList shownWindow(MainWindow& main)
{
    // Captions and state in a fixed order; the English action is recorded as "EN" or "PL", so a
    // change of language shows.
    QStringList shown{controlsOf(main).minimizeButton->text(),
                      controlsOf(main).saveButton->text(),
                      controlsOf(main).runProgramLink->text(),
                      controlsOf(main).startDateLink->text(),
                      controlsOf(main).fileMenu->title(),
                      controlsOf(main).taskTableAction->text(),
                      controlsOf(main).englishAction->isChecked() ? QStringLiteral("EN")
                                                                  : QStringLiteral("PL"),
                      controlsOf(main).hourBox->currentText(),
                      controlsOf(main).minuteBox->currentText(),
                      controlsOf(main).messageBox->toPlainText(),
                      QString::number(main.currentSlot())};
    // Each mode button adds "1" or "0".
    for (QRadioButton* mode : {controlsOf(main).onceButton, controlsOf(main).everyDayButton,
                               controlsOf(main).weekdaysButton})
        shown << QString::number(mode->isChecked());
    // The holders' x positions show which slot stands out (24) against the rest (40).
    for (QFrame* holder : controlsOf(main).holders)
        shown << QString::number(holder->x());
    shown << controlsOf(main).hourBox->accessibleName()
          << controlsOf(main).messageBox->accessibleName()
          << controlsOf(main).deleteTick->accessibleName()
          << controlsOf(main).shutdownOnButton->accessibleName();
    // Walks 30 steps of the focus chain from the hour box, recording object names; the chain is
    // circular, so a shorter one wraps round, and the two snapshots must match step by step.
    QWidget* step = controlsOf(main).hourBox;
    for (int i = 0; i < 30; ++i, step = step->nextInFocusChain())
        shown << step->objectName();
    return shown;
}

void MainShellTest::windowInTheTrayIsMadeAgainAsItWas_data()
{
    QTest::addColumn<bool>("english");
    QTest::newRow("Polish") << false;
    QTest::newRow("English chosen in the window") << true;
}

// The window in the tray gives its controls back; opened again it makes them
// anew as they were, on the slot it showed, and they work.
void MainShellTest::windowInTheTrayIsMadeAgainAsItWas()
{
    QFETCH(bool, english);
    WindowRig rig;
    {
        RegKey prepared = rig.prepareKey();
        // With FirstStart set the window starts hidden and is opened from the tray below.
        prepared.writeFlag(global::FirstStart, true);
        // Slot 3 holds a task, so the snapshot is taken on a slot other than the first.
        test::storeSlot(prepared, 3, {"20:00:00", "12/14/26", Mode::EveryDay, "Basen"});
    }
    rig.start();
    MainWindow& main = *rig.main;
    // A LanguageStep over the main window, linked to it by connectLanguageStep, so the language
    // can be chosen as it is from the window.
    LanguageStep language(main.context(), QList<QWidget*>{&main}, {});
    connectLanguageStep(language, main);
    QSignalSpy table(&main, &MainWindow::taskTableRequested);
    main.openFromTray();
    QVERIFY(main.isVisible());
    if (english)
        language.chooseEnglish();
    // Alt+3 selects slot 3, as the memo's text then confirms.
    QTest::keyClick(controlsOf(main).minimizeButton, Qt::Key_3, Qt::AltModifier);
    QCOMPARE(controlsOf(main).messageBox->toPlainText(), QStringLiteral("Basen"));
    // Snapshot to compare with the rebuilt window.
    const QStringList before = shownWindow(main);

    // Esc hides the window to the tray, and its contents are then torn down.
    QTest::keyClick(controlsOf(main).minimizeButton, Qt::Key_Escape);
    QVERIFY(!main.isVisible());
    // QTRY_VERIFY polls while events are processed, so the teardown may happen after the key event
    // returns.
    QTRY_VERIFY(!main.contentsBuilt());
    // Nothing is left: no child widgets in the central widget and no menu bar.
    QVERIFY(main.centralWidget()->findChildren<QWidget*>().isEmpty());
    QVERIFY(!main.menuWidget());

    // Rebuilt from the tray with the same captions, language, slot, accessible names and focus
    // order.
    controlsOf(main).trayOpenAction->trigger();
    QVERIFY(main.isVisible());
    QCOMPARE(shownWindow(main), before);
    // A rebuilt window starts with nothing unsaved.
    QVERIFY(!main.hasUnsavedChanges());

    // Typed into, saved with F12; F7 asks for the task table.
    controlsOf(main).messageBox->setFocus();
    // The cursor moves to the end so that " i sauna" joins "Basen" as "Basen i sauna".
    controlsOf(main).messageBox->moveCursor(QTextCursor::End);
    QTest::keyClicks(controlsOf(main).messageBox, QStringLiteral(" i sauna"));
    QVERIFY(main.hasUnsavedChanges());
    // F12 saves in the rebuilt window: the new message is stored and the time is written again as
    // it was.
    QTest::keyClick(controlsOf(main).messageBox, Qt::Key_F12);
    QVERIFY(!main.hasUnsavedChanges());
    QCOMPARE(main.mainKey().readText(valueName(stem::Message, 3)), "Basen i sauna");
    QCOMPARE(main.mainKey().readText(valueName(stem::Time, 3)), "20:00:00");
    // F7 asks for the task table once.
    QTest::keyClick(controlsOf(main).messageBox, Qt::Key_F7);
    QCOMPARE(table.count(), 1);
    QVERIFY(rig.modals.alerts.isEmpty() && rig.modals.questions.isEmpty());
}

void MainShellTest::quittingTakesAYes_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("windowShown");
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<bool>("answer");

    // Items are found by object name; the row names give "Koniec2" as the File menu's item and
    // "Koniec1" as the tray's.
    QTest::newRow("File menu, Nie") << "Koniec2" << true << false << false;
    QTest::newRow("tray, window hidden, Nie") << "Koniec1" << false << false << false;
    QTest::newRow("tray, window hidden, Tak") << "Koniec1" << false << false << true;
    QTest::newRow("File menu, unsaved changes, Tak") << "Koniec2" << true << true << true;
}

void MainShellTest::quittingTakesAYes()
{
    QFETCH(QString, item);
    QFETCH(bool, windowShown);
    QFETCH(bool, unsaved);
    QFETCH(bool, answer);

    WindowRig rig;
    // With FirstStart set the window starts hidden, as after a hide.
    if (!windowShown)
        rig.prepareKey().writeFlag(global::FirstStart, true);
    rig.start();
    MainWindow& main = *rig.main;
    QCOMPARE(main.isVisible(), windowShown);
    // The edit leaves changes unsaved, to show that quitting does not offer to save them.
    if (unsaved)
        editHour(main, QStringLiteral("18"));
    rig.modals.answers = {answer};

    // Found by object name and triggered as from its menu.
    main.findChild<QAction*>(item)->trigger();

    // The quit question only: unsaved changes are neither offered nor kept.
    QCOMPARE(rig.modals.questions, QStringList{QuitTitle});
    QCOMPARE(rig.modals.questionBodies,
             QStringList{QStringLiteral(
                 "Jeżeli mnie zamkniesz nie będę mógł Ci o niczym przypomnieć ... :(")});
    // The question is measured against the window's frame when the window is shown, and against
    // the screen otherwise.
    const QRect over =
        windowShown ? main.frameGeometry() : QGuiApplication::primaryScreen()->geometry();
    // A few pixels of frame and rounding aside.
    QVERIFY2((rig.modals.lastQuestionGeometry.center() - over.center()).manhattanLength() <= 4,
             "the question stands centred over the window, or the screen when it is hidden");
    // Only "Tak" quits, and only once.
    QCOMPARE(rig.quits, answer ? 1 : 0);
    QCOMPARE(main.isVisible(), windowShown && !answer);
    // Slot 1 holds no time afterwards in any row: quitting saves nothing.
    QVERIFY(!main.mainKey().exists(valueName(stem::Time, 1)));
    if (answer)
        return;

    // The quit request went with the answer: the close box only hides again.
    if (!windowShown)
        controlsOf(main).trayOpenAction->trigger();
    // After a "Nie" the close box only hides.
    main.close();
    QVERIFY(!main.isVisible());
    // Closing asks no second quit question.
    QCOMPARE(rig.modals.questions.count(QuitTitle), 1);
    QCOMPARE(rig.quits, 0);
}

void MainShellTest::windowKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("edit");
    // Saving slot 1 as stored would be refused: its start date has passed.
    QTest::addColumn<QString>("startDate");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<int>("tableRequests");
    QTest::addColumn<QString>("storedTime");
    QTest::addColumn<bool>("pressedHere"); // false: the press went to another window

    // F12 with changes saves 18:30:00, the start date being the rig's day.
    QTest::newRow("F12 with changes")
        << int(Qt::Key_F12) << true << "12/14/26" << false << 0 << "18:30:00" << true;
    // The passed start date means any save in these rows would be refused with an alert, so the
    // empty alert list proves that none of them saved.
    QTest::newRow("F12 without changes")
        << int(Qt::Key_F12) << false << "12/01/26" << false << 0 << "20:00:00" << true;
    QTest::newRow("F7") << int(Qt::Key_F7) << false << "12/01/26" << false << 1 << "20:00:00"
                        << true;
    // Esc hides the window.
    QTest::newRow("Esc") << int(Qt::Key_Escape) << false << "12/01/26" << true << 0 << "20:00:00"
                         << true;
    // Esc that closed the options window, released here.
    QTest::newRow("Esc released only")
        << int(Qt::Key_Escape) << false << "12/01/26" << false << 0 << "20:00:00" << false;
    QTest::newRow("F7 released only")
        << int(Qt::Key_F7) << false << "12/01/26" << false << 0 << "20:00:00" << false;
    // A lone F12 release leaves the edit unsaved, so no time is stored.
    QTest::newRow("F12 with changes released only")
        << int(Qt::Key_F12) << true << "12/14/26" << false << 0 << "" << false;
}

void MainShellTest::windowKeys()
{
    QFETCH(int, key);
    QFETCH(bool, edit);
    QFETCH(QString, startDate);
    QFETCH(bool, hidden);
    QFETCH(int, tableRequests);
    QFETCH(QString, storedTime);
    QFETCH(bool, pressedHere);

    WindowRig rig;
    {
        RegKey prepared = rig.prepareKey();
        test::storeSlot(prepared, 1,
                        {"20:00:00", startDate.toStdString(), Mode::EveryDay, "Podlać kwiaty"});
    }
    rig.start();
    MainWindow& main = *rig.main;
    // Counts the task table requests made from here on.
    QSignalSpy table(&main, &MainWindow::taskTableRequested);
    if (edit)
        editHour(main, QStringLiteral("18"));
    // Keys go to the memo while it has focus.
    controlsOf(main).messageBox->setFocus();

    if (pressedHere)
        QTest::keyClick(controlsOf(main).messageBox, Qt::Key(key));
    else
        QTest::keyRelease(controlsOf(main).messageBox, Qt::Key(key));

    // No row raises an alert.
    QVERIFY(rig.modals.alerts.isEmpty());
    QCOMPARE(main.isVisible(), !hidden);
    QCOMPARE(table.count(), tableRequests);
    if (tableRequests)
        QCOMPARE(table.at(0).at(0).toBool(), false); // no lock check from the window
    // The changes disarmed the slot until they are saved.
    QCOMPARE(QString::fromStdString(main.mainKey().readText(valueName(stem::Time, 1))), storedTime);
    // Changes are unsaved exactly when slot 1 has no stored time.
    QCOMPARE(main.hasUnsavedChanges(), storedTime.isEmpty());
    // None of these keys changes the memo.
    QCOMPARE(controlsOf(main).messageBox->toPlainText(), QStringLiteral("Podlać kwiaty"));
}

void MainShellTest::deleteAllTasks_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("Nie") << false;
    QTest::newRow("Tak") << true;
}

// Two entries as the archive holds them: Windows-1250, CR LF.
const QByteArray ArchiveBytes = QByteArray("12/14/26 17:45\r\nZa\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 "
                                           "ja\x9f\xf1\r\n---\r\n12/15/26 08:00\r\n\xa3\xf3"
                                           "d\x9f\r\n---\r\n");

// Options > "Archiwum" hands the desktop a UTF-8 copy of the archive, made
// again each time; the archive itself keeps its bytes.
void MainShellTest::archiveIsShownReadable()
{
    WindowRig rig;
    rig.start();
    // The archive is Log.txt in the data folder.
    const auto archive = rig.dataFolder() / "Log.txt";
    writeFileBytes(archive, ArchiveBytes);

    controlsOf(*rig.main).archiveAction->trigger();
    // The desktop is asked once, to open the copy and not the archive.
    QCOMPARE(rig.desktop.openedFiles.size(), 1);
    const std::filesystem::path copy = rig.desktop.openedFiles.first().toStdString();
    // The copy is made under the cache folder in the rig's folder.
    QCOMPARE(copy.parent_path(),
             std::filesystem::path(rig.folder.path().toStdString()) / "cache" / "Plumtick");
    // The copy holds the entries in UTF-8 with LF line ends.
    QCOMPARE(QString::fromUtf8(fileBytes(copy)),
             QStringLiteral("12/14/26 17:45\nZażółć gęślą jaźń\n---\n12/15/26 08:00\nŁódź\n---\n"));
    // Only the owner may read and write the copy.
    QCOMPARE(std::filesystem::status(copy).permissions() & std::filesystem::perms::all,
             std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The archive keeps its bytes as they were.
    QCOMPARE(fileBytes(archive), ArchiveBytes);
    QVERIFY(rig.modals.alerts.isEmpty());

    // A later entry shows in the next copy.
    writeFileBytes(archive, ArchiveBytes + "12/16/26 09:00\r\n\x8cwit\r\n---\r\n");
    controlsOf(*rig.main).archiveAction->trigger();
    QCOMPARE(rig.desktop.openedFiles.size(), 2);
    // The second copy replaces the first at the same path and holds the new entry.
    QCOMPARE(rig.desktop.openedFiles.last(), rig.desktop.openedFiles.first());
    QVERIFY(QString::fromUtf8(fileBytes(copy)).endsWith(QStringLiteral("Świt\n---\n")));
}

void MainShellTest::archiveThatCannotBeShown_data()
{
    QTest::addColumn<QString>("archive"); // "file", "none", "link"
    QTest::addColumn<bool>("desktopOpens");
    QTest::addColumn<bool>("cacheUsable");
    // Which file the notice names: the readable copy where it was made, else
    // the archive itself; "" for the notice that there is no archive.
    QTest::addColumn<QString>("named");
    // No archive gives the notice that there is none.
    QTest::newRow("no archive") << "none" << true << true << "";
    // A symlink in the archive's place gets the same notice as no archive, and its target is left
    // untouched.
    QTest::newRow("a link in the archive's place") << "link" << true << true << "";
    // When the desktop cannot open the copy, the notice names the copy's path.
    QTest::newRow("no application for text") << "file" << false << true << "copy";
    // With cache blocked by a file the copy cannot be made, so the notice names the archive
    // itself.
    QTest::newRow("no place for the copy") << "file" << true << false << "archive";
}

void MainShellTest::archiveThatCannotBeShown()
{
    QFETCH(QString, archive);
    QFETCH(bool, desktopOpens);
    QFETCH(bool, cacheUsable);
    QFETCH(QString, named);
    WindowRig rig;
    rig.start();
    // Set after start; the rows only need it before the action.
    rig.desktop.opens = desktopOpens;
    const auto file = rig.dataFolder() / "Log.txt";
    const auto elsewhere = std::filesystem::path(rig.folder.path().toStdString()) / "other.txt";
    if (archive == QLatin1String("file"))
        writeFileBytes(file, ArchiveBytes);
    if (archive == QLatin1String("link")) {
        writeFileBytes(elsewhere, ArchiveBytes);
        // The archive's name points to a file elsewhere in the rig's folder.
        std::filesystem::create_symlink(elsewhere, file);
    }
    const auto cache = std::filesystem::path(rig.folder.path().toStdString()) / "cache";
    // A file named cache stands where the copy's folder would be made.
    if (!cacheUsable)
        writeFileBytes(cache, "not a folder");

    controlsOf(*rig.main).archiveAction->trigger();

    // openedFiles keeps an entry only in the row where the copy was made and the desktop refused
    // it; the other rows never reach the desktop.
    QCOMPARE(rig.desktop.openedFiles.size(), desktopOpens || !cacheUsable ? 0 : 1);
    const QString where = QStringLiteral("Nie mogę pokazać archiwum. Znajdziesz je w pliku: ");
    if (named.isEmpty())
        QCOMPARE(rig.modals.alerts, QStringList{QStringLiteral("Brak pliku archiwum.")});
    else if (named == QLatin1String("copy"))
        QCOMPARE(rig.modals.alerts, QStringList{where + rig.desktop.openedFiles.first()});
    else
        QCOMPARE(rig.modals.alerts, QStringList{where + QString::fromStdString(file.string())});
    // The link's target keeps its bytes.
    if (archive == QLatin1String("link"))
        QCOMPARE(fileBytes(elsewhere), ArchiveBytes);
}

void MainShellTest::deleteAllTasks()
{
    QFETCH(bool, answer);
    WindowRig rig;
    // Slots 1, 4 and 10: the first slot, one inside the range and the last of the ten.
    const std::array filled = {1, 4, 10};
    {
        RegKey prepared = rig.prepareKey();
        for (int slot : filled) {
            test::storeSlot(prepared, slot, {"20:00:00", "12/14/26", Mode::Weekdays, "Basen"});
            // Values beyond the four basic ones are filled, so the list after the delete shows
            // which of them survive.
            prepared.writeText(valueName(stem::FiredDate, slot), "12/13/26");
            prepared.writeText(valueName(stem::RepeatTime, slot), "20:30:00");
            prepared.writeText(valueName(stem::Program, slot), "/usr/bin/true");
            // Only Wednesday's flag is true and the rest are written as false, and both kinds of
            // value must survive as written.
            for (auto day : WeekdayStems)
                prepared.writeFlag(valueName(day, slot), day == stem::Wednesday);
        }
    }
    rig.start();
    MainWindow& main = *rig.main;
    // The editor starts on slot 1, showing its hour.
    QCOMPARE(controlsOf(main).hourBox->currentText(), QStringLiteral("20"));
    std::map<int, QStringList> before;
    for (int slot : filled)
        before[slot] = test::slotValues(main.mainKey(), slot);
    rig.modals.answers = {answer};

    controlsOf(main).deleteAllAction->trigger();

    // One question with its own title and text.
    QCOMPARE(rig.modals.questions, QStringList{DeleteAllTitle});
    QCOMPARE(rig.modals.questionBodies,
             QStringList{QStringLiteral("Czy na pewno chcesz usunąć wszystkie Zadania ?")});
    for (int slot : filled) {
        QStringList expected = before[slot];
        if (answer) {
            // The repeat time and the weekday flags outlive the command.
            expected = {QStringLiteral("Godzina powt. %1=20:30:00").arg(slot)};
            for (const auto day : WeekdayStems)
                expected << QStringLiteral("%1 %2=%3")
                                .arg(QString::fromUtf8(day.data(), int(day.size())))
                                .arg(slot)
                                .arg(day == stem::Wednesday ? 1 : 0);
        }
        QCOMPARE(test::slotValues(main.mainKey(), slot), expected);
    }
    // No override cursor is left once the command ends.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    // The editor shows what is left of its slot.
    QCOMPARE(controlsOf(main).hourBox->currentText(), answer ? QString() : QStringLiteral("20"));
    QCOMPARE(controlsOf(main).messageBox->toPlainText(),
             answer ? QString() : QStringLiteral("Basen"));
    // The Wednesday box stays ticked in both cases, since its flag survives the delete.
    QCOMPARE(controlsOf(main).dayBoxes[2]->isChecked(), true);
    // Slot 10's selector turns white only when its task is gone.
    QCOMPARE(controlsOf(main).selectors[9]->palette().color(QPalette::Window),
             answer ? QColor(Qt::white) : QColor(255, 255, 183));
}

// A value of the wrong type reaches the plain error box; the editor goes on
// working with the next slot.
void MainShellTest::wrongTypedValueWhileLoadingIsShownAndTheProgramGoesOn()
{
    WindowRig rig;
    {
        RegKey prepared = rig.prepareKey();
        // Slot 2's mode is rewritten as the text "1" where a number was stored, so loading slot 2
        // meets a value of the wrong type.
        test::storeSlot(prepared, 2, {"20:00:00", "12/14/26", Mode::Once, "Basen"});
        prepared.writeText(valueName(stem::Mode, 2), "1");
        test::storeSlot(prepared, 3, {"21:00:00", "12/14/26", Mode::EveryDay, "Kino"});
    }
    rig.start();
    MainWindow& main = *rig.main;

    // Selecting slot 2 raises one error naming the value "Tryb 2", and the window stays open.
    QTest::mouseClick(controlsOf(main).selectors[1], Qt::LeftButton);
    QCOMPARE(rig.modals.errors.size(), 1);
    QVERIFY2(rig.modals.errors.at(0).contains(QStringLiteral("Tryb 2")),
             qPrintable(rig.modals.errors.at(0)));
    QVERIFY(main.isVisible());

    // The next slot loads without a new error.
    QTest::mouseClick(controlsOf(main).selectors[2], Qt::LeftButton);
    QCOMPARE(rig.modals.errors.size(), 1);
    QCOMPARE(main.currentSlot(), 3);
    QCOMPARE(controlsOf(main).messageBox->toPlainText(), QStringLiteral("Kino"));
    QVERIFY(controlsOf(main).everyDayButton->isChecked());
}

// The due check finds the hive's file deleted: the file is written again, and
// the user is told once, with its path, after the check (offscreen there is
// no tray, so in the alert box), and on standard error.
void MainShellTest::deletedHiveIsSaidOnceInTheAlertBoxWithoutATray()
{
    WindowRig rig;
    rig.start();
    const QString path = QString::fromStdString(rig.hiveFile().string());
    // Captures standard error for the rest of the test.
    test::StderrCapture errors;

    // The file is removed while the program runs, and the due check is run by hand.
    std::filesystem::remove(rig.hiveFile());
    rig.main->engine()->dueCheckTick();
    // The check writes the file again.
    QVERIFY(std::filesystem::exists(rig.hiveFile()));
    // QTRY_COMPARE waits because the alert comes after the check returns.
    QTRY_COMPARE(rig.modals.alerts.size(), 1);
    QVERIFY2(rig.modals.alerts.at(0).contains(path), qPrintable(rig.modals.alerts.at(0)));
    // A second check, with the file back in place.
    rig.main->engine()->dueCheckTick();
    // processEvents lets any deferred alert arrive before the count is taken.
    QCoreApplication::processEvents();
    QCOMPARE(rig.modals.alerts.size(), 1);
    // The path appears on standard error exactly once.
    QCOMPARE(errors.text().count(path), 1);
}

// QTEST_MAIN supplies main(), and the .moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(MainShellTest)
#include "MainShellTest.moc"
