// The note window fired by the real engine on a real hive: where it comes to
// rest, and what its close button and postpone menu do to the slot and to the
// editor.

#include "NoteWindow.h"

#include "MainControls.h"
#include "OptionsDialog.h"
#include "PictureButton.h"
#include "ProgramWindows.h"
#include "SpokenNotice.h"
#include "WindowTestSupport.h"
#include "engine/ReminderEngine.h"
#include "store/ValueNames.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QtTest>

using namespace plumtick;
using test::WindowRig;

Q_DECLARE_METATYPE(Mode)

namespace {

constexpr int Slot = 3;

// Slot 3, postponed once already to 17:45; the rig stands at Monday
// 14.12.2026 17:45:40, so the first due check fires it.
void prepareDueSlot(WindowRig& rig, Mode mode)
{
    RegKey key = rig.prepareKey();
    test::storeSlot(key, Slot, {"17:30:00", "12/14/26", mode, "Dentysta\r\nna 18"});
    key.writeText(valueName(stem::RepeatTime, Slot), "17:45:00");
    if (mode == Mode::Weekdays)
        key.writeFlag(valueName(stem::Monday, Slot), true);
}

// The slot as firing leaves it: marked as fired today.
QStringList firedValues(Mode mode)
{
    QStringList values{QStringLiteral("Godzina 3=17:30:00"),
                       QStringLiteral("Godzina powt. 3=17:45:00"),
                       QStringLiteral("Data rozp. 3=12/14/26"),
                       QStringLiteral("Data 3=12/14/26"),
                       QStringLiteral("Wiadomość 3=Dentysta\r\nna 18"),
                       QStringLiteral("Tryb 3=%1").arg(int(mode)),
                       QStringLiteral("Wyłącz komputer 3=0")};
    if (mode == Mode::Weekdays)
        values << QStringLiteral("Pn 3=1");
    return values;
}

PictureButton* noteButton(WindowRig& rig, const char* name)
{
    return rig.note->findChild<PictureButton*>(QString::fromLatin1(name));
}

// The postpone button opens its menu under the mouse; the user picks an item.
void choosePostponement(WindowRig& rig, const QString& item)
{
    // A popup menu grabs the keyboard, which the offscreen platform cannot.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the keyboard");
    QTest::mouseClick(noteButton(rig, "Image2"), Qt::LeftButton);
    QMenu* menu = rig.note->postponeMenu();
    QVERIFY(menu->isVisible());
    QAction* action = menu->findChild<QAction*>(item);
    QVERIFY(action);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

} // namespace

class NoteWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() { test::failOnUnexpectedWarnings(); }

    void firedNoteRestsAtTheWorkAreasCorner();
    void closingOrPostponingTheNote_data();
    void closingOrPostponingTheNote();
    void wrongTypedModeKeepsTheNoteOpenAndTheProgramGoesOn();
    void otherButtonsOnTheClosePictureLeaveTheNote();
    void theNoteStaysUsableWhileADialogIsOpen_data();
    void theNoteStaysUsableWhileADialogIsOpen();
    void anAnnouncementEndsWithItsNote();
};

void NoteWindowTest::firedNoteRestsAtTheWorkAreasCorner()
{
    WindowRig rig({2026, 12, 14, 17, 45, 40});
    prepareDueSlot(rig, Mode::Once);
    rig.start();
    QVERIFY(!rig.note->isVisible());

    test::tick(controlsOf(*rig.main).dueTimer);

    QVERIFY(rig.note->isVisible());
    QCOMPARE(rig.note->text(), QStringLiteral("Dentysta\nna 18"));
    QVERIFY(noteButton(rig, "Image2")->isVisible());
    QCOMPARE(rig.main->engine()->shownSlot(), Slot);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(rig.note->frameGeometry().bottomRight(), area.bottomRight());
    QCOMPARE(rig.note->size(), QSize(260, 253));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

    // While the note is on screen the due check leaves the slots alone.
    const QStringList fired = test::slotValues(rig.main->mainKey(), Slot);
    rig.clock.setDate(2026, 12, 15);
    test::tick(controlsOf(*rig.main).dueTimer);
    QCOMPARE(test::slotValues(rig.main->mainKey(), Slot), fired);
}

void NoteWindowTest::closingOrPostponingTheNote_data()
{
    QTest::addColumn<Mode>("mode");
    // "close" (the close picture), "esc", "window" (the window manager's
    // close, Alt+F4), "tray" (the tray menu's entry) or the postpone item's
    // name
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("editing"); // the editor holds unsaved changes of the slot
    QTest::addColumn<QStringList>("after");

    const QStringList once = firedValues(Mode::Once);
    QStringList later = once;
    later.replace(1, QStringLiteral("Godzina powt. 3=18:15:00"));
    later.removeAt(3);
    QStringList tomorrow = once;
    tomorrow.removeAt(1);

    QTest::newRow("one-time: close") << Mode::Once << "close" << false << QStringList();
    QTest::newRow("one-time: close while the editor holds changes")
        << Mode::Once << "close" << true << QStringList();
    QTest::newRow("one-time: Esc") << Mode::Once << "esc" << false << QStringList();
    QTest::newRow("one-time: the window's close")
        << Mode::Once << "window" << false << QStringList();
    QTest::newRow("one-time: the tray menu's close")
        << Mode::Once << "tray" << false << QStringList();
    QTest::newRow("every day: Esc")
        << Mode::EveryDay << "esc" << false << firedValues(Mode::EveryDay);
    QTest::newRow("one-time: 30 min. replaces the repeat time")
        << Mode::Once << "za30min1" << false << later;
    QTest::newRow("one-time: Jutro") << Mode::Once << "jutro1" << false << tomorrow;
    QTest::newRow("every day: close")
        << Mode::EveryDay << "close" << false << firedValues(Mode::EveryDay);
    QTest::newRow("weekdays: close")
        << Mode::Weekdays << "close" << false << firedValues(Mode::Weekdays);
}

void NoteWindowTest::closingOrPostponingTheNote()
{
    QFETCH(Mode, mode);
    QFETCH(QString, action);
    QFETCH(bool, editing);
    QFETCH(QStringList, after);

    WindowRig rig({2026, 12, 14, 17, 45, 40});
    prepareDueSlot(rig, mode);
    rig.start();
    MainWindow& main = *rig.main;
    QTest::mouseClick(controlsOf(main).selectors[Slot - 1], Qt::LeftButton);
    QCOMPARE(controlsOf(main).messageBox->toPlainText(), QStringLiteral("Dentysta\nna 18"));

    test::tick(controlsOf(main).dueTimer);
    QVERIFY(rig.note->isVisible());
    QCOMPARE(noteButton(rig, "Image2")->isVisible(), mode == Mode::Once);
    QStringList fired = firedValues(mode);
    if (editing) {
        controlsOf(main).messageBox->moveCursor(QTextCursor::End);
        QTest::keyClicks(controlsOf(main).messageBox, QStringLiteral(" o 18:00"));
        fired.removeFirst(); // the edit disarmed the slot
    }
    QCOMPARE(test::slotValues(main.mainKey(), Slot), fired);

    // The tray menu offers the note's close, and its postponement for a
    // one-time slot, while the note is shown.
    const QList<QAction*> tray = main.trayIcon()->contextMenu()->actions();
    QCOMPARE(tray.at(0)->objectName(), QStringLiteral("ZamknijNotatke"));
    QCOMPARE(tray.at(1)->objectName(),
             mode == Mode::Once ? QStringLiteral("PrzypomnijNotatke") : QString());
    QCOMPARE(tray.at(1)->menu() == rig.note->postponeMenu(), mode == Mode::Once);

    if (action == QLatin1String("close"))
        QTest::mouseClick(noteButton(rig, "Image1"), Qt::LeftButton);
    else if (action == QLatin1String("esc"))
        QTest::keyClick(rig.note.get(), Qt::Key_Escape);
    else if (action == QLatin1String("window"))
        QVERIFY(!rig.note->close());
    else if (action == QLatin1String("tray"))
        tray.at(0)->trigger();
    else
        choosePostponement(rig, action);

    QVERIFY(!rig.note->isVisible());
    // Without a note the tray menu is as it always was.
    QCOMPARE(main.trayIcon()->contextMenu()->actions().at(0)->objectName(),
             QStringLiteral("Plumtick"));
    QVERIFY(!controlsOf(main).countdownTimer->isActive());
    if (editing)
        after = QStringList();
    QCOMPARE(test::slotValues(main.mainKey(), Slot), after);
    const bool deleted = after.isEmpty();
    const bool armed = !deleted && !editing;
    QCOMPARE(controlsOf(main).selectors[Slot - 1]->palette().color(QPalette::Window),
             armed ? QColor(255, 255, 183) : QColor(Qt::white));
    // The editor reloads a deleted slot unless it holds the user's changes.
    if (editing) {
        QCOMPARE(controlsOf(main).messageBox->toPlainText(),
                 QStringLiteral("Dentysta\nna 18 o 18:00"));
        QVERIFY(main.hasUnsavedChanges());
    } else {
        QCOMPARE(controlsOf(main).messageBox->toPlainText(),
                 deleted ? QString() : "Dentysta\nna 18");
        QCOMPARE(controlsOf(main).hourBox->currentText(), deleted ? QString() : "17");
        QVERIFY(!main.hasUnsavedChanges());
    }
    QVERIFY(rig.modals.errors.isEmpty());
}

// A mode stored as text cannot be read when the note closes: the error is
// shown, the note stays, and once the value is right the note closes.
void NoteWindowTest::wrongTypedModeKeepsTheNoteOpenAndTheProgramGoesOn()
{
    WindowRig rig({2026, 12, 14, 17, 45, 40});
    prepareDueSlot(rig, Mode::Once);
    rig.start();
    test::tick(controlsOf(*rig.main).dueTimer);
    QVERIFY(rig.note->isVisible());
    RegKey key = rig.prepareKey();
    key.writeText(valueName(stem::Mode, Slot), "1");

    QTest::mouseClick(noteButton(rig, "Image1"), Qt::LeftButton);
    QCOMPARE(rig.modals.errors.size(), 1);
    QVERIFY2(rig.modals.errors.at(0).contains(QStringLiteral("Tryb 3")),
             qPrintable(rig.modals.errors.at(0)));
    QVERIFY(rig.note->isVisible());
    QVERIFY(key.exists(valueName(stem::Time, Slot)));

    key.writeNumber(valueName(stem::Mode, Slot), int(Mode::Once));
    QTest::mouseClick(noteButton(rig, "Image1"), Qt::LeftButton);
    QVERIFY(!rig.note->isVisible());
    QCOMPARE(test::slotValues(key, Slot), QStringList());
    QCOMPARE(rig.modals.errors.size(), 1);
}

// Only a left click closes the note: a right-click must not delete the slot.
void NoteWindowTest::otherButtonsOnTheClosePictureLeaveTheNote()
{
    WindowRig rig({2026, 12, 14, 17, 45, 40});
    prepareDueSlot(rig, Mode::Once);
    rig.start();
    test::tick(controlsOf(*rig.main).dueTimer);
    QVERIFY(rig.note->isVisible());
    const QStringList fired = test::slotValues(rig.main->mainKey(), Slot);

    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseClick(noteButton(rig, "Image1"), button);
        QVERIFY(rig.note->isVisible());
        QCOMPARE(test::slotValues(rig.main->mainKey(), Slot), fired);
    }
    QTest::mouseClick(noteButton(rig, "Image1"), Qt::LeftButton);
    QVERIFY(!rig.note->isVisible());
    QCOMPARE(test::slotValues(rig.main->mainKey(), Slot), QStringList());
}

void NoteWindowTest::theNoteStaysUsableWhileADialogIsOpen_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("question box") << "question";
    QTest::newRow("alert box") << "alert";
    QTest::newRow("options window") << "options";
    QTest::newRow("alert box over the options window") << "alert over options";
}

// A note that fires behind a dialog can be closed at once: a shutdown
// countdown must never wait for the dialog to be found and closed.
void NoteWindowTest::theNoteStaysUsableWhileADialogIsOpen()
{
    QFETCH(QString, dialog);
    WindowRig rig({2026, 12, 14, 17, 45, 40});
    prepareDueSlot(rig, Mode::Once);
    rig.start();
    OptionsDialog options(rig.main->context());
    connectOptions(options, *rig.main);
    test::tick(controlsOf(*rig.main).dueTimer);
    QVERIFY(rig.note->isVisible());

    // Clicks as the window system delivers them, which a modal window may
    // hold back.
    const auto clickInWindow = [](QWidget* control) {
        QWidget* window = control->window();
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          control->mapTo(window, control->rect().center()));
    };
    bool closedBehindTheDialog = false;
    bool mainWindowBlocked = false;
    test::whenModal([&](QWidget* modal) {
        clickInWindow(noteButton(rig, "Image1"));
        closedBehindTheDialog = !rig.note->isVisible();
        // The dialog still holds the main window.
        const int selected = rig.main->currentSlot();
        clickInWindow(controlsOf(*rig.main).selectors[Slot - 1]);
        mainWindowBlocked = rig.main->currentSlot() == selected && selected != Slot;
        modal->close();
    });
    if (dialog == QLatin1String("question"))
        rig.main->deleteAllTasks();
    else if (dialog == QLatin1String("alert"))
        rig.main->showAlert(Message::NoArchiveFile);
    else if (dialog == QLatin1String("options"))
        options.exec();
    else {
        options.show();
        options.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&options));
        rig.main->showAlert(Message::NoArchiveFile);
    }

    QVERIFY(closedBehindTheDialog);
    QVERIFY(mainWindowBlocked);
    QCOMPARE(test::slotValues(rig.main->mainKey(), Slot), QStringList());
}

// A screen reader speaks a notification each time it comes into view: the
// count of a countdown that was closed must not come into view again with
// the next note, nor at the start of the next countdown.
void NoteWindowTest::anAnnouncementEndsWithItsNote()
{
    WindowRig rig({2026, 12, 14, 17, 45, 40});
    rig.start();
    NoteWindow& note = *rig.note;
    note.setText("Odliczam ... 15");
    note.show();
    note.announce("Odliczam ... 15");
    auto* notice = note.findChild<SpokenNotice*>();
    QVERIFY(notice);
    QVERIFY(notice->isVisible());
    QCOMPARE(QAccessible::queryAccessibleInterface(notice)->text(QAccessible::Name),
             QStringLiteral("Odliczam ... 15"));

    note.hide();
    note.setText("Dentysta");
    note.show();
    QVERIFY(!notice->isVisible());
    QVERIFY(QAccessible::queryAccessibleInterface(notice)->text(QAccessible::Name).isEmpty());
    QCOMPARE(QAccessible::queryAccessibleInterface(&note)->text(QAccessible::Name),
             QStringLiteral("Dentysta"));

    // Words said while the note shows are said again by a new announcement.
    note.announce("Odliczam ... 19");
    QVERIFY(notice->isVisible());
    note.hide();
}

QTEST_MAIN(NoteWindowTest)
#include "NoteWindowTest.moc"
