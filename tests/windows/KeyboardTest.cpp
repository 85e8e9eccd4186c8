// The main window and the calendar from the keyboard alone: keys go where
// the focus is, press first, release after, as a real keyboard sends them.
// The Tab walk, choosing slots, the picture buttons, the menu bar, and what
// counts as a change in the time boxes and the memo.

#include "CalendarWindow.h"
#include "MainControls.h"
#include "MonthGrid.h"
#include "PictureButton.h"
#include "ProgramWindows.h"
#include "SlotEditorPanel.h"
#include "WindowTestSupport.h"
#include "store/ValueNames.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

using namespace plumtick;
using test::WindowRig;

namespace {

// One key as a keyboard sends it: the press to the widget that has the
// focus, the release to the one that has it afterwards.
void typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyPress(target, key, modifiers);
    // A window that opened on the press may not have the focus yet.
    if (QWidget* now = QApplication::focusWidget())
        target = now;
    QTest::keyRelease(target, key, modifiers);
}

QString focusName()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return {};
    // The line edit inside a time box stands for its box.
    if (auto* box = qobject_cast<QComboBox*>(focus->parentWidget()))
        return box->objectName();
    return focus->objectName();
}

std::string hourOf(const MainWindow& main, int slot)
{
    return const_cast<MainWindow&>(main).mainKey().readText(valueName(stem::Time, slot));
}

// The program with two saved slots, its main window open and active.
struct KeyboardRig {
    KeyboardRig()
    {
        {
            RegKey prepared = rig.prepareKey();
            test::storeSlot(prepared, 1, {"20:00:00", "12/14/26", Mode::EveryDay, "Podlać kwiaty"});
            test::storeSlot(prepared, 3, {"07:15:00", "12/14/26", Mode::Once, "Basen"});
        }
        rig.start();
        main().show();
        main().activateWindow();
        if (!QTest::qWaitForWindowActive(&main()))
            qFatal("the main window did not become active");
    }
    MainWindow& main() { return *rig.main; }
    WindowRig rig;
};

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void init() { test::failOnUnexpectedWarnings(); }
    void tabWalkChangesNothing();
    void tabOrder();
    void typedKeysCount_data();
    void typedKeysCount();
    void slotKeys_data();
    void slotKeys();
    void pictureButtons();
    void menuBar();
    void calendar();
};

// Tab and Shift+Tab through every control, twice round, change nothing: the
// release of a Tab that moved the focus into a time box is no typing.
void KeyboardTest::tabWalkChangesNothing()
{
    KeyboardRig k;
    MainWindow& main = k.main();
    QCOMPARE(focusName(), QStringLiteral("BitBtn1"));
    for (int i = 0; i < 60; ++i)
        typeKey(i < 30 ? Qt::Key_Tab : Qt::Key_Backtab,
                i < 30 ? Qt::NoModifier : Qt::ShiftModifier);
    QCOMPARE(hourOf(main, 1), std::string("20:00:00"));
    QVERIFY(!main.hasUnsavedChanges());
}

void KeyboardTest::tabOrder()
{
    KeyboardRig k;
    MainWindow& main = k.main();
    controlsOf(main).hourBox->setFocus(Qt::TabFocusReason);
    QStringList walk{focusName()};
    for (int i = 0; i < 24; ++i) {
        typeKey(Qt::Key_Tab);
        walk << focusName();
    }
    // The current slot's selector stands for the group, and one of the
    // mode buttons for theirs (the arrows move among them); the shutdown
    // switch is off, so its "on" picture is hidden; "a.m." / "p.m." show only
    // on the 12-hour clock; the save button is disabled.
    const QStringList expected{
        "ComboBox9",    "ComboBox10", "Label1",    "Panel14",      "Memo1",
        "RadioButton3", "CheckBox1",  "CheckBox2", "CheckBox3",    "CheckBox4",
        "CheckBox5",    "CheckBox6",  "CheckBox7", "Image202",     "Image6",
        "CheckBox8",    "Label3",     "BitBtn1",   "ComboBox9",    "ComboBox10",
        "Label1",       "Panel14",    "Memo1",     "RadioButton3", "CheckBox1"};
    QCOMPARE(walk, expected);
}

void KeyboardTest::typedKeysCount_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("pressedElsewhere");
    QTest::addColumn<bool>("counts");
    QTest::newRow("arrow in the hour box") << "ComboBox9" << int(Qt::Key_Right) << false << true;
    QTest::newRow("digit in the minute box") << "ComboBox10" << int(Qt::Key_5) << false << true;
    QTest::newRow("arrow in the memo") << "Memo1" << int(Qt::Key_Left) << false << true;
    QTest::newRow("Shift+Tab out of the hour box")
        << "ComboBox9" << int(Qt::Key_Backtab) << false << false;
    QTest::newRow("release whose press was in the other box")
        << "ComboBox9" << int(Qt::Key_Right) << true << false;
}

// Keys typed in a box count as a change even when they change nothing; a
// key counts only when its press and its release both reached that box.
void KeyboardTest::typedKeysCount()
{
    QFETCH(QString, box);
    QFETCH(int, key);
    QFETCH(bool, pressedElsewhere);
    QFETCH(bool, counts);
    KeyboardRig k;
    MainWindow& main = k.main();
    QWidget* target = box == "Memo1"       ? static_cast<QWidget*>(controlsOf(main).messageBox)
                      : box == "ComboBox9" ? controlsOf(main).hourBox->lineEdit()
                                           : controlsOf(main).minuteBox->lineEdit();
    const auto modifiers = key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
    if (pressedElsewhere) {
        controlsOf(main).minuteBox->lineEdit()->setFocus(Qt::MouseFocusReason);
        QTest::keyPress(QApplication::focusWidget(), Qt::Key(key), modifiers);
        target->setFocus(Qt::MouseFocusReason);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key(key), modifiers);
    } else {
        target->setFocus(Qt::MouseFocusReason);
        typeKey(Qt::Key(key), modifiers);
    }
    QCOMPARE(hourOf(main, 1).empty(), counts);
    QCOMPARE(main.hasUnsavedChanges(), counts);
}

void KeyboardTest::slotKeys_data()
{
    QTest::addColumn<bool>("arrows");
    QTest::newRow("Alt+3") << false;
    QTest::newRow("arrows and Space in the group") << true;
}

// Choosing slot 3 from the keyboard is what a click on its selector does:
// with unsaved changes of slot 1 it asks whether to keep them, and "Nie" puts
// slot 1 back as it was stored before moving on.
void KeyboardTest::slotKeys()
{
    QFETCH(bool, arrows);
    KeyboardRig k;
    MainWindow& main = k.main();
    // Alt+0 reaches slot 10, and Alt+1 comes back; nothing was changed, so
    // nothing is asked.
    controlsOf(main).minimizeButton->setFocus();
    typeKey(Qt::Key_0, Qt::AltModifier);
    QCOMPARE(main.currentSlot(), 10);
    typeKey(Qt::Key_1, Qt::AltModifier);
    QCOMPARE(main.currentSlot(), 1);
    QVERIFY(k.rig.modals.questions.isEmpty());
    controlsOf(main).hourBox->lineEdit()->setFocus(Qt::MouseFocusReason);
    typeKey(Qt::Key_1);
    QVERIFY(main.hasUnsavedChanges());
    QVERIFY(hourOf(main, 1).empty());
    k.rig.modals.answers = {false};
    if (arrows) {
        controlsOf(main).selectors[0]->setFocus(Qt::TabFocusReason);
        typeKey(Qt::Key_Down);
        typeKey(Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("Panel16"));
        QCOMPARE(main.currentSlot(), 1);
        typeKey(Qt::Key_Space);
    } else {
        typeKey(Qt::Key_3, Qt::AltModifier);
    }
    QCOMPARE(main.currentSlot(), 3);
    QCOMPARE(k.rig.modals.questions.size(), 1);
    QVERIFY(!main.hasUnsavedChanges());
    QCOMPARE(controlsOf(main).messageBox->toPlainText(), QStringLiteral("Basen"));
    QCOMPARE(hourOf(main, 1), std::string("20:00:00"));
    // The chosen selector is the group's one tab stop, checked for a screen
    // reader.
    QCOMPARE(controlsOf(main).selectors[2]->focusPolicy(), Qt::TabFocus);
    QCOMPARE(controlsOf(main).selectors[0]->focusPolicy(), Qt::NoFocus);
    QAccessibleInterface* chosen =
        QAccessible::queryAccessibleInterface(controlsOf(main).selectors[2]);
    QCOMPARE(chosen->role(), QAccessible::RadioButton);
    QVERIFY(chosen->state().checked);
    QCOMPARE(chosen->text(QAccessible::Name), QStringLiteral("Zadanie nr 3, zapisane"));
    QVERIFY(!QAccessible::queryAccessibleInterface(controlsOf(main).selectors[0])->state().checked);
}

// The picture buttons take the Tab, act on Space and Enter, and press for a
// screen reader.
void KeyboardTest::pictureButtons()
{
    KeyboardRig k;
    MainWindow& main = k.main();
    QSignalSpy calendarRequests(&main, &MainWindow::startDateLinkClicked);
    controlsOf(main).startDateLink->setFocus(Qt::TabFocusReason);
    typeKey(Qt::Key_Return);
    QCOMPARE(calendarRequests.count(), 1);

    // The shutdown switch: the focus follows the picture that shows.
    controlsOf(main).messageBox->clear();
    controlsOf(main).shutdownOffButton->setFocus(Qt::TabFocusReason);
    typeKey(Qt::Key_Space);
    QVERIFY(!controlsOf(main).shutdownOnButton->isHidden());
    QCOMPARE(focusName(), QStringLiteral("Image201"));
    QAccessibleInterface* on =
        QAccessible::queryAccessibleInterface(controlsOf(main).shutdownOnButton);
    QCOMPARE(on->role(), QAccessible::CheckBox);
    QVERIFY(on->state().checked);
    QCOMPARE(on->text(QAccessible::Name), QStringLiteral("Wyłącz komputer"));
    typeKey(Qt::Key_Space);
    QVERIFY(controlsOf(main).shutdownOnButton->isHidden());
    QCOMPARE(focusName(), QStringLiteral("Image202"));

    // Delete: the confirmation box first, then the picture's press action.
    QVERIFY(main.editor().saveSlot());
    QCOMPARE(hourOf(main, 1), std::string("20:00:00"));
    controlsOf(main).deleteTick->setFocus(Qt::TabFocusReason);
    typeKey(Qt::Key_Space);
    QVERIFY(controlsOf(main).deleteTick->isChecked());
    QAccessibleInterface* remove =
        QAccessible::queryAccessibleInterface(controlsOf(main).deleteButton);
    QCOMPARE(remove->role(), QAccessible::Button);
    QCOMPARE(remove->text(QAccessible::Name), QStringLiteral("Usuń Zadanie"));
    QCOMPARE(remove->actionInterface()->actionNames(),
             QStringList{QAccessibleActionInterface::pressAction()});
    remove->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(hourOf(main, 1).empty());
    QVERIFY(!main.mainKey().exists(valueName(stem::Message, 1)));
}

// Esc in the menu bar leaves the menu bar, not the window (its menus are
// walked on a real display, tests/a11y/keyboard.sh).
void KeyboardTest::menuBar()
{
    KeyboardRig k;
    MainWindow& main = k.main();
    main.menuBar()->setFocus(Qt::MenuBarFocusReason);
    typeKey(Qt::Key_Escape);
    QVERIFY(main.isVisible());
    // Out of the menu bar, Esc sends the window to the tray as before.
    controlsOf(main).minimizeButton->setFocus();
    typeKey(Qt::Key_Escape);
    QVERIFY(!main.isVisible());
}

// The calendar from the keyboard: Enter on the start-date link opens it,
// the arrows move the day, Enter chooses it; Esc closes it unchosen.
void KeyboardTest::calendar()
{
    KeyboardRig k;
    MainWindow& main = k.main();
    CalendarWindow calendar(main.context());
    connectCalendar(calendar, main);
    QObject::connect(&main, &MainWindow::startDateLinkClicked, &calendar, &CalendarWindow::open);
    controlsOf(main).startDateLink->setFocus(Qt::TabFocusReason);
    typeKey(Qt::Key_Return);
    QVERIFY(QTest::qWaitForWindowActive(&calendar));
    auto* grid = calendar.findChild<MonthGrid*>(QStringLiteral("CCalendar1"));
    QCOMPARE(QApplication::focusWidget(), grid);
    QCOMPARE(QAccessible::queryAccessibleInterface(grid)->text(QAccessible::Name),
             QStringLiteral("Pn, 14.12.2026"));
    typeKey(Qt::Key_Escape);
    QTRY_VERIFY(!calendar.isVisible());
    QVERIFY(!main.hasUnsavedChanges());

    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    controlsOf(main).startDateLink->setFocus(Qt::TabFocusReason);
    typeKey(Qt::Key_Space);
    QVERIFY(QTest::qWaitForWindowActive(&calendar));
    typeKey(Qt::Key_Right);
    typeKey(Qt::Key_Down);
    QCOMPARE(QAccessible::queryAccessibleInterface(grid)->text(QAccessible::Name),
             QStringLiteral("Wt, 22.12.2026"));
    typeKey(Qt::Key_Return);
    QTRY_VERIFY(!calendar.isVisible());
    QVERIFY(main.hasUnsavedChanges());
    QCOMPARE(controlsOf(main).startDateLink->text(), QStringLiteral("Od Wt, 22.12.2026"));
}

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
