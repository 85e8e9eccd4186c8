// The editor of a running program while plumtickctl, a real process on the
// same hive, sets the slot it shows: a slot without unsaved changes is loaded
// again at the next due check; an edit in progress is kept and its save
// replaces the slot whole. The stored slot is never a mix of both versions,
// and dropping the edit keeps what the note, plumtickctl or an import wrote
// meanwhile.

#include "MainControls.h"
#include "NoteWindow.h"
#include "PictureButton.h"
#include "SlotEditorPanel.h"
#include "WindowTestSupport.h"
#include "store/ValueNames.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

using namespace plumtick;
using test::WindowRig;

namespace {

const QColor ArmedColour(255, 255, 183);

// plumtickctl on the rig's hive (the rig's XDG_CONFIG_HOME is inherited).
void plumtickctl(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral(PLUMTICKCTL), arguments);
    QVERIFY(tool.waitForFinished(30000));
    // What it replaced and that no program runs on this hive are notes, not
    // refusals: the change went in.
    const QString errors = QString::fromUtf8(tool.readAllStandardError());
    for (const QString& line : errors.split(u'\n', Qt::SkipEmptyParts))
        QVERIFY2(line.startsWith(QStringLiteral("plumtickctl: ")), qPrintable(line));
    QCOMPARE(tool.exitCode(), 0);
}

QString script(const WindowRig& rig)
{
    const QString path = rig.folder.path() + QStringLiteral("/backup.sh");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("#!/bin/sh\nexit 0\n");
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

class SlotChangedElsewhereTest : public QObject {
    Q_OBJECT
private slots:
    void init() { test::failOnUnexpectedWarnings(); }

    void aSlotWithoutUnsavedChangesIsLoadedAgain();
    void anEditInProgressIsKeptAndSavedWhole();
    void droppingAnEditKeepsWhatOthersWroteMeanwhile_data();
    void droppingAnEditKeepsWhatOthersWroteMeanwhile();
    void newTaskAsksFirst_data();
    void newTaskAsksFirst();
};

void SlotChangedElsewhereTest::aSlotWithoutUnsavedChangesIsLoadedAgain()
{
    WindowRig rig;
    {
        RegKey prepared = rig.prepareKey();
        test::storeSlot(prepared, 1, {"18:30:00", "12/14/26", Mode::Once, "Stara notatka"});
    }
    rig.start();
    MainWindow& main = *rig.main;
    QCOMPARE(main.currentSlot(), 1);
    QCOMPARE(controlsOf(main).messageBox->toPlainText(), QStringLiteral("Stara notatka"));
    const QString program = script(rig);

    plumtickctl({"set", "1", "--time", "19:05", "--from", "2027-06-01", "--run", program});
    plumtickctl({"set", "4", "--time", "08:00", "--from", "2027-06-01", "--message", "x"});
    test::tick(controlsOf(main).dueTimer);

    QCOMPARE(controlsOf(main).hourBox->currentText(), QStringLiteral("19"));
    QCOMPARE(controlsOf(main).minuteBox->currentText(), QStringLiteral("05"));
    QCOMPARE(controlsOf(main).runProgramLink->text(), QStringLiteral("Uruchom backup"));
    QVERIFY(controlsOf(main).messageBox->isHidden());
    QCOMPARE(controlsOf(main).messageBox->toPlainText(), QString());
    QCOMPARE(controlsOf(main).startDateLink->text(), QStringLiteral("Od Wt, 01.06.2027"));
    QVERIFY(!controlsOf(main).saveButton->isEnabled());
    QCOMPARE(controlsOf(main).selectors[3]->palette().color(QPalette::Window), ArmedColour);

    // An edit from here on works on what the command stored.
    controlsOf(main).minuteBox->lineEdit()->selectAll();
    QTest::keyClicks(controlsOf(main).minuteBox->lineEdit(), QStringLiteral("10"));
    QVERIFY(main.editor().saveSlot());
    QCOMPARE(test::slotValues(main.mainKey(), 1),
             QStringList({"Godzina 1=19:10:00", "Data rozp. 1=06/01/27", "Wiadomość 1=", "Tryb 1=1",
                          "Wyłącz komputer 1=0", "Uruchom program 1=" + program, "Pn 1=0", "Wt 1=0",
                          "Śr 1=0", "Czw 1=0", "Pt 1=0", "Sob 1=0", "Nd 1=0"}));
    QVERIFY(rig.modals.alerts.isEmpty());
}

void SlotChangedElsewhereTest::anEditInProgressIsKeptAndSavedWhole()
{
    WindowRig rig;
    {
        RegKey prepared = rig.prepareKey();
        test::storeSlot(prepared, 1, {"18:30:00", "12/14/26", Mode::Once, "Stara notatka"});
    }
    rig.start();
    MainWindow& main = *rig.main;
    QTest::mouseClick(controlsOf(main).messageBox, Qt::LeftButton);
    controlsOf(main).messageBox->selectAll();
    QTest::keyClicks(controlsOf(main).messageBox, QStringLiteral("Moja"));
    QVERIFY(controlsOf(main).saveButton->isEnabled());

    plumtickctl(
        {"set", "1", "--time", "19:05", "--from", "2027-06-01", "--daily", "--run", script(rig)});
    test::tick(controlsOf(main).dueTimer);

    // The user's edit stays on screen.
    QCOMPARE(controlsOf(main).messageBox->toPlainText(), QStringLiteral("Moja"));
    QCOMPARE(controlsOf(main).hourBox->currentText(), QStringLiteral("18"));
    QVERIFY(controlsOf(main).saveButton->isEnabled());

    // Saved, the slot is exactly the editor's: the command's program and
    // mode do not stay beside the message.
    QVERIFY(main.editor().saveSlot());
    QVERIFY(rig.modals.alerts.isEmpty());
    QCOMPARE(test::slotValues(main.mainKey(), 1),
             QStringList({"Godzina 1=18:30:00", "Data rozp. 1=12/14/26", "Wiadomość 1=Moja",
                          "Tryb 1=1", "Wyłącz komputer 1=0", "Pn 1=0", "Wt 1=0", "Śr 1=0",
                          "Czw 1=0", "Pt 1=0", "Sob 1=0", "Nd 1=0"}));
}

void SlotChangedElsewhereTest::droppingAnEditKeepsWhatOthersWroteMeanwhile_data()
{
    // What happens to slot 3 while the user edits it: its note closed or
    // put off, plumtickctl, an import; then how the edit is dropped: "Nie"
    // on leaving the slot, on the way to the tray or before New Task, or a
    // reload of the editor (the options' clock change, "EN").
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QString>("dropped");
    // The time the edit took comes back: after nothing, and beside the
    // note's marks of the same reminder. After plumtickctl or an import the
    // slot keeps their reminder, with their time; after a close, nothing.
    QTest::addColumn<bool>("timeBack");

    QTest::newRow("nothing, leaving the slot") << ""
                                               << "slot" << true;
    QTest::newRow("note closed, leaving the slot") << "close"
                                                   << "slot" << false;
    QTest::newRow("note put off, leaving the slot") << "za30min1"
                                                    << "slot" << true;
    QTest::newRow("Jutro, leaving the slot") << "jutro1"
                                             << "slot" << true;
    QTest::newRow("plumtickctl, leaving the slot") << "plumtickctl"
                                                   << "slot" << false;
    QTest::newRow("import, leaving the slot") << "import"
                                              << "slot" << false;
    QTest::newRow("note closed, to the tray") << "close"
                                              << "tray" << false;
    QTest::newRow("note put off, to the tray") << "za30min1"
                                               << "tray" << true;
    QTest::newRow("note closed, New Task") << "close"
                                           << "newTask" << false;
    QTest::newRow("plumtickctl, New Task") << "plumtickctl"
                                           << "newTask" << false;
    QTest::newRow("note closed, reload") << "close"
                                         << "reload" << false;
    QTest::newRow("note put off, reload") << "za30min1"
                                          << "reload" << true;
    QTest::newRow("plumtickctl, reload") << "plumtickctl"
                                         << "reload" << false;
}

void SlotChangedElsewhereTest::droppingAnEditKeepsWhatOthersWroteMeanwhile()
{
    QFETCH(QString, meanwhile);
    QFETCH(QString, dropped);
    QFETCH(bool, timeBack);

    // Monday 17:45:40: slot 3 is due, slots 1 and 2 are armed for later.
    WindowRig rig({2026, 12, 14, 17, 45, 40});
    {
        RegKey prepared = rig.prepareKey();
        test::storeSlot(prepared, 1, {"20:00:00", "12/14/26", Mode::Once, "Jeden"});
        test::storeSlot(prepared, 2, {"21:00:00", "12/14/26", Mode::Once, "Dwa"});
        test::storeSlot(prepared, 3, {"17:45:00", "12/14/26", Mode::Once, "Dentysta"});
    }
    rig.start();
    MainWindow& main = *rig.main;
    QTest::mouseClick(controlsOf(main).selectors[2], Qt::LeftButton);
    test::tick(controlsOf(main).dueTimer);
    QVERIFY(rig.note->isVisible());

    // The user begins to change the message: the slot loses its time.
    controlsOf(main).messageBox->moveCursor(QTextCursor::End);
    QTest::keyClicks(controlsOf(main).messageBox, QStringLiteral(" o 18:00"));
    QVERIFY(!main.mainKey().exists("Godzina 3"));

    if (meanwhile == QLatin1String("close")) {
        QTest::mouseClick(rig.note->findChild<PictureButton*>(QStringLiteral("Image1")),
                          Qt::LeftButton);
    } else if (meanwhile.startsWith(QLatin1String("za")) || meanwhile == QLatin1String("jutro1")) {
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QTest::ignoreMessage(QtWarningMsg,
                                 "This plugin does not support grabbing the keyboard");
        QTest::mouseClick(rig.note->findChild<PictureButton*>(QStringLiteral("Image2")),
                          Qt::LeftButton);
        QMenu* menu = rig.note->postponeMenu();
        QAction* action = menu->findChild<QAction*>(meanwhile);
        QVERIFY(action);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    } else if (meanwhile == QLatin1String("plumtickctl")) {
        plumtickctl({"set", "3", "--time", "19:05", "--from", "2027-06-01", "--daily", "--message",
                     "Nowe"});
    } else if (meanwhile == QLatin1String("import")) {
        plumtickctl({"import", QStringLiteral(PLUMTICK_TEST_DATA "/tasks.ptk")});
    }
    const QStringList theirTime =
        test::slotValues(main.mainKey(), 3).filter(QStringLiteral("Godzina 3="));
    // The user types on, which keeps the slot from firing while it is
    // edited, whoever armed it.
    QTest::keyClicks(controlsOf(main).messageBox, QStringLiteral("!"));
    QStringList stored = test::slotValues(main.mainKey(), 3);
    QVERIFY(stored.filter(QStringLiteral("Godzina 3=")).isEmpty());

    rig.modals.answers = {false};
    if (dropped == QLatin1String("slot")) {
        QTest::mouseClick(controlsOf(main).selectors[0], Qt::LeftButton);
    } else if (dropped == QLatin1String("tray")) {
        QTest::mouseClick(controlsOf(main).minimizeButton, Qt::LeftButton);
    } else if (dropped == QLatin1String("newTask")) {
        controlsOf(main).newTaskAction->trigger();
    } else {
        main.editor().loadSlot();
    }
    if (dropped != QLatin1String("reload"))
        QCOMPARE(rig.modals.questions,
                 QStringList{QString::fromStdString(rig.catalogue(Message::ChangingData))});
    QVERIFY(!main.hasUnsavedChanges());

    // "Nie" gives back the time the edit took, and nothing else: what the
    // note, plumtickctl or the import wrote stays.
    if (timeBack)
        stored.prepend(QStringLiteral("Godzina 3=17:45:00"));
    else
        stored = theirTime + stored;
    QCOMPARE(test::slotValues(main.mainKey(), 3), stored);
    if (dropped == QLatin1String("reload")) {
        QCOMPARE(main.currentSlot(), 3);
        QCOMPARE(controlsOf(main).messageBox->toPlainText(),
                 stored.filter(QStringLiteral("Wiadomość 3=")).isEmpty()
                     ? QString()
                     : stored.filter(QStringLiteral("Wiadomość 3=")).first().mid(12));
    }
    if (dropped == QLatin1String("newTask"))
        QCOMPARE(main.currentSlot(),
                 test::slotValues(main.mainKey(), 3).filter(QStringLiteral("Godzina 3=")).isEmpty()
                     ? 3
                     : 4);
    QCOMPARE(rig.modals.alerts, QStringList());
}

void SlotChangedElsewhereTest::newTaskAsksFirst_data()
{
    QTest::addColumn<bool>("keep");
    QTest::newRow("Tak saves the change") << true;
    QTest::newRow("Nie puts the slot back") << false;
}

// One key in an armed slot, then New Task: the question comes first, and
// the edited reminder keeps a time either way.
void SlotChangedElsewhereTest::newTaskAsksFirst()
{
    QFETCH(bool, keep);
    WindowRig rig;
    {
        RegKey prepared = rig.prepareKey();
        test::storeSlot(prepared, 1, {"20:00:00", "12/14/26", Mode::Once, "Kino"});
    }
    rig.start();
    MainWindow& main = *rig.main;
    controlsOf(main).messageBox->moveCursor(QTextCursor::End);
    QTest::keyClicks(controlsOf(main).messageBox, QStringLiteral("!"));
    rig.modals.answers = {keep};

    controlsOf(main).newTaskAction->trigger();

    QCOMPARE(rig.modals.questions,
             QStringList{QString::fromStdString(rig.catalogue(Message::ChangingData))});
    QCOMPARE(main.currentSlot(), 2);
    QVERIFY(!controlsOf(main).saveButton->isEnabled());
    const QStringList slot1 = test::slotValues(main.mainKey(), 1);
    QVERIFY(slot1.contains(QStringLiteral("Godzina 1=20:00:00")));
    QVERIFY(slot1.contains(keep ? QStringLiteral("Wiadomość 1=Kino!")
                                : QStringLiteral("Wiadomość 1=Kino")));
    QCOMPARE(controlsOf(main).selectors[0]->palette().color(QPalette::Window), ArmedColour);
}

QTEST_MAIN(SlotChangedElsewhereTest)
#include "SlotChangedElsewhereTest.moc"
