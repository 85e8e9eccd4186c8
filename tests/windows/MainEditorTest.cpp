// The task editor of the main window, driven through its controls on a real
// hive: the save checks, loading, disarming on change, the blinks, deleting a
// slot and "Nowe Zadanie".

#include "MainControls.h"
#include "PictureButton.h"
#include "ProgramWindows.h"
#include "SlotEditorPanel.h"
#include "TaskTableWindow.h"
#include "WindowTestSupport.h"
#include "store/ValueNames.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTableWidget>
#include <QtTest>

using namespace plumtick;
using test::WindowRig;

namespace {

// The two format alerts differ only in their example hour, so a row's expected text also shows
// which clock format refused the time.
const QString TimeError24 = QStringLiteral("Niepoprawna godzina (gg:mm). Np. 17:45.");
const QString TimeError12 = QStringLiteral("Niepoprawna godzina (gg:mm). Np. 01:45.");
// Expected when the time is well formed but lies before the rig's current minute.
const QString TermPassed = QStringLiteral("Podany termin przypomnienia jest nieaktualny.");
// A disarmed slot's selector is expected to be white and an armed one ArmedColour, so comparing
// colours tells whether a slot's time is stored.
const QColor White(Qt::white);
const QColor ArmedColour(255, 255, 183);

// Reads the Window role of the palette, the role these tests take as a selector's background; a
// colour given only through a style sheet would not show here.
QColor colourOf(QWidget* widget)
{
    return widget->palette().color(QPalette::Window);
}

// The user clicks into the hour box and types; the minute box, when empty,
// then shows "00".
void typeHour(MainWindow& main, const QString& text)
{
    // The click gives the line edit focus as a user's click would, and selecting everything makes
    // the typed keys replace the old text, so "19" typed over "18" gives "19", not "1819".
    QLineEdit* edit = controlsOf(main).hourBox->lineEdit();
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// keyClicks cannot type an empty string, so an empty text clears the selected minute with
// Backspace; this is how the "empty minute" row reaches the save with no minute at all.
void typeMinute(MainWindow& main, const QString& text)
{
    QLineEdit* edit = controlsOf(main).minuteBox->lineEdit();
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
}

// Reads one text value from the key, its name built by valueName from the stem and the slot
// number.
std::string stored(const RegKey& key, std::string_view stemName, int slot)
{
    return key.readText(valueName(stemName, slot));
}

// One row of the save checks; half is "am", "pm" or empty, focus is "hour",
// "minute" or "kept" (where it was when the save ran), storedTime is empty
// for a refusal.
void saveCase(const char* name, bool twelveHour, const char* hour, const char* minute,
              const char* half, bool viaF12, const QString& alert, const char* focus,
              const char* storedTime)
{
    // Values go in the order the _data function declares its columns, with matching types; QTest
    // pairs them by position, so a swap either fails at QFETCH or feeds the wrong column.
    QTest::newRow(name) << twelveHour << QString::fromUtf8(hour) << QString::fromUtf8(minute)
                        << QString::fromUtf8(half) << viaF12 << alert << QString::fromUtf8(focus)
                        << QString::fromUtf8(storedTime);
}

} // namespace

// Each private slot is a test function; a _data slot supplies the rows that its namesake runs once
// each.
class MainEditorTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before every row of every test function, so the warning check from
    // test::failOnUnexpectedWarnings is in place for each row.
    void init() { test::failOnUnexpectedWarnings(); }

    void saveChecksTheTime_data();
    void saveChecksTheTime();
    void loadingAnEmptySlotResetsEveryControl_data();
    void loadingAnEmptySlotResetsEveryControl();
    void anyKeyInTheTimeOrMemoDisarms_data();
    void anyKeyInTheTimeOrMemoDisarms();
    void blinksEndVisible_data();
    void blinksEndVisible();
    void deleteNeedsTheConfirmationBox();
    void otherButtonsReleasesActAsTheLeftOnes_data();
    void otherButtonsReleasesActAsTheLeftOnes();
    void newTaskTakesTheFirstDisarmedSlot_data();
    void newTaskTakesTheFirstDisarmedSlot();
    void leavingUnsavedChangesAsks_data();
    void leavingUnsavedChangesAsks();
};

// One row per case: the time typed, the half of the day, whether F12 or the save button saves, the
// single alert expected, where focus should end and the time the hive should then hold.
void MainEditorTest::saveChecksTheTime_data()
{
    QTest::addColumn<bool>("twelveHour");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<QString>("half");
    QTest::addColumn<bool>("viaF12");
    QTest::addColumn<QString>("alert");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("storedTime");

    // The rig's clock stands at Monday 14.12.2026 17:44.
    saveCase("hour 24", false, "24", "30", "", false, TimeError24, "hour", "");
    // "1a" has two characters but is not a number, so this refusal is about content, and focus is
    // expected in the hour box.
    saveCase("hour not a number", false, "1a", "30", "", true, TimeError24, "hour", "");
    saveCase("minute 60", false, "17", "60", "", true, TimeError24, "minute", "");
    saveCase("minute not a number", false, "18", "5x", "", false, TimeError24, "minute", "");
    // "7" is a real hour and is still refused, because these rows expect two characters in each
    // box; such a refusal leaves focus where the save started instead of moving it into a box.
    saveCase("one-character hour", false, "7", "30", "", false, TimeError24, "kept", "");
    saveCase("one-character minute", false, "18", "5", "", true, TimeError24, "kept", "");
    saveCase("empty minute", false, "18", "", "", false, TimeError24, "kept", "");
    // 17:43 is one minute before the rig's 17:44, so the form passes and the term check refuses
    // it.
    saveCase("a minute ago", false, "17", "43", "", false, TermPassed, "kept", "");
    // "00" passes the 24-hour form check, and 00:30 on the rig's day lies before 17:44, so the
    // refusal is for the passed term, not for a bad hour.
    saveCase("hour 00 is an hour, but passed", false, "00", "30", "", true, TermPassed, "kept", "");
    // The current minute counts as not passed, and ":00" seconds are appended on storing: 17 and
    // 44 become "17:44:00".
    saveCase("the current minute", false, "17", "44", "", true, "", "kept", "17:44:00");
    // A typed 59 is expected to be stored as "18:59:00", whatever the minute list offers.
    saveCase("minute 59 is not on the list", false, "18", "59", "", false, "", "kept", "18:59:00");

    // On the 12-hour clock hours 00 and 13 are refused with the 12-hour example text, even with
    // p.m. chosen.
    saveCase("12 h: hour 00", true, "00", "30", "pm", false, TimeError12, "hour", "");
    saveCase("12 h: hour 13", true, "13", "30", "pm", true, TimeError12, "hour", "");
    // A valid hour with neither a.m. nor p.m. chosen is refused with its own prompt instead of the
    // format text.
    saveCase("12 h: no half of the day", true, "06", "30", "", false, "a.m. / p.m. ?", "kept", "");
    // 12 a.m. is taken as 00:30, which lies before 17:44, so it is refused as passed rather than
    // stored as noon.
    saveCase("12 h: 12 a.m. is past midnight", true, "12", "30", "am", false, TermPassed, "kept",
             "");
    // The hive holds the 24-hour form: 06:30 p.m. becomes "18:30:00" and 11:59 p.m. becomes
    // "23:59:00".
    saveCase("12 h: p.m.", true, "06", "30", "pm", true, "", "kept", "18:30:00");
    saveCase("12 h: 11 p.m.", true, "11", "59", "pm", false, "", "kept", "23:59:00");
}

void MainEditorTest::saveChecksTheTime()
{
    QFETCH(bool, twelveHour);
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    QFETCH(QString, half);
    QFETCH(bool, viaF12);
    QFETCH(QString, alert);
    QFETCH(QString, focus);
    QFETCH(QString, storedTime);

    // The clock format goes into the catalogue before start, so the window is built in that
    // format.
    WindowRig rig;
    if (twelveHour)
        rig.catalogue.setClockFormat(ClockFormat::Hours12);
    rig.start();
    MainWindow& main = *rig.main;
    QVERIFY(main.isVisible());
    // The a.m. button is expected to be visible only on the 12-hour clock, which also shows that
    // the format took effect.
    QCOMPARE(controlsOf(main).amButton->isVisible(), twelveHour);

    typeHour(main, hour);
    typeMinute(main, minute);
    if (half == QLatin1String("am"))
        QTest::mouseClick(controlsOf(main).amButton, Qt::LeftButton);
    else if (half == QLatin1String("pm"))
        QTest::mouseClick(controlsOf(main).pmButton, Qt::LeftButton);
    // A message is typed in every row, so a save that passes the time checks has a message to
    // store; the edits must leave the save button enabled.
    QTest::keyClicks(controlsOf(main).messageBox, QStringLiteral("Dentysta"));
    QVERIFY(controlsOf(main).saveButton->isEnabled());

    // Remembered so that a refused save can be checked to leave focus where it was when the save
    // began.
    QWidget* focusedWhenSaving = nullptr;
    if (viaF12) {
        // F12 goes to the memo while it has focus: saving from the keyboard without leaving the
        // text.
        controlsOf(main).messageBox->setFocus();
        focusedWhenSaving = controlsOf(main).messageBox;
        QTest::keyClick(controlsOf(main).messageBox, Qt::Key_F12);
    } else {
        // A click on the save button counts as leaving focus on it, so that is the focus a refusal
        // must keep.
        focusedWhenSaving = controlsOf(main).saveButton;
        QTest::mouseClick(controlsOf(main).saveButton, Qt::LeftButton);
    }

    const RegKey& key = main.mainKey();
    // Exactly one alert for a refusal and none for a save, so any second alert fails the row.
    QCOMPARE(rig.modals.alerts, alert.isEmpty() ? QStringList() : QStringList{alert});
    // Focus is compared only where a box is named or an alert appeared; after a successful save it
    // is not checked.
    if (focus == QLatin1String("hour"))
        QCOMPARE(main.focusWidget(), controlsOf(main).hourBox);
    else if (focus == QLatin1String("minute"))
        QCOMPARE(main.focusWidget(), controlsOf(main).minuteBox);
    else if (!alert.isEmpty())
        QCOMPARE(main.focusWidget(), focusedWhenSaving);

    // Slot 1 is the slot shown at start; storedTime is empty for a refusal, so this one comparison
    // covers both outcomes.
    QCOMPARE(QString::fromStdString(stored(key, stem::Time, 1)), storedTime);
    const bool saved = !storedTime.isEmpty();
    // A refusal leaves the slot disarmed with the user's input to correct.
    QCOMPARE(controlsOf(main).saveButton->isEnabled(), !saved);
    // selectors[0] belongs to slot 1, and it turns armed only when the save stored a time.
    QCOMPARE(colourOf(controlsOf(main).selectors[0]), saved ? ArmedColour : White);
    // The message value exists only after a successful save, so a refusal writes none of the
    // slot's values, not only no time.
    QCOMPARE(key.exists(valueName(stem::Message, 1)), saved);
    if (saved) {
        // With no date chosen the save stores the rig's day in mm/dd/yy form, and with no mode
        // chosen Mode::Once.
        QCOMPARE(stored(key, stem::StartDate, 1), std::string("12/14/26"));
        QCOMPARE(stored(key, stem::Message, 1), std::string("Dentysta"));
        QCOMPARE(key.readNumber(valueName(stem::Mode, 1)), int(Mode::Once));
    }
}

// The reset check runs once for each clock format.
void MainEditorTest::loadingAnEmptySlotResetsEveryControl_data()
{
    QTest::addColumn<bool>("twelveHour");
    QTest::newRow("24-hour clock") << false;
    QTest::newRow("12-hour clock") << true;
}

// Slot 1 fills every control with something else first, so that each one
// has to be reset by loading the empty slot 2.
void MainEditorTest::loadingAnEmptySlotResetsEveryControl()
{
    QFETCH(bool, twelveHour);
    WindowRig rig;
    if (twelveHour)
        rig.catalogue.setClockFormat(ClockFormat::Hours12);
    {
        // The braces end the prepared key's lifetime before the window starts.
        RegKey key = rig.prepareKey();
        // Slot 1 gets a non-default value for every control: weekdays mode, two days, shutdown and
        // a program.
        test::storeSlot(key, 1, {"18:00:00", "12/20/26", Mode::Weekdays, "Zebranie"});
        key.writeFlag(valueName(stem::Monday, 1), true);
        key.writeFlag(valueName(stem::Wednesday, 1), true);
        key.writeFlag(valueName(stem::Shutdown, 1), true);
        // The run-program link is expected to show the file name without its folder or extension:
        // "/opt/tools/backup.sh" gives "Uruchom backup".
        key.writeText(valueName(stem::Program, 1), "/opt/tools/backup.sh");
    }
    rig.start();
    MainWindow& main = *rig.main;
    // 18:00 shows as "06" with p.m. checked on the 12-hour clock, and as "18" on the 24-hour one.
    QCOMPARE(controlsOf(main).hourBox->currentText(), twelveHour ? QStringLiteral("06") : "18");
    QCOMPARE(controlsOf(main).pmButton->isChecked(), twelveHour);
    QVERIFY(controlsOf(main).weekdaysButton->isChecked());
    // The Monday flag is set, and the first day box is expected to be ticked.
    QVERIFY(controlsOf(main).dayBoxes[0]->isChecked());
    QVERIFY(controlsOf(main).shutdownOnButton->isVisible());
    QVERIFY(controlsOf(main).clockPicture->isVisible());
    QCOMPARE(controlsOf(main).runProgramLink->text(), QStringLiteral("Uruchom backup"));
    // With a program set the memo is expected to be hidden, so loading slot 2 has to show it
    // again.
    QVERIFY(!controlsOf(main).messageBox->isVisible());
    // Ticking the delete box gives the load one more control to reset.
    QTest::mouseClick(controlsOf(main).deleteTick, Qt::LeftButton);
    QVERIFY(controlsOf(main).deleteTick->isChecked());

    // selectors[1] is slot 2, which holds no values.
    QTest::mouseClick(controlsOf(main).selectors[1], Qt::LeftButton);

    QCOMPARE(main.currentSlot(), 2);
    QCOMPARE(controlsOf(main).hourBox->currentText(), QString());
    QCOMPARE(controlsOf(main).minuteBox->currentText(), QString());
    QVERIFY(!controlsOf(main).amButton->isChecked());
    QVERIFY(!controlsOf(main).pmButton->isChecked());
    QCOMPARE(controlsOf(main).amButton->isVisible(), twelveHour);
    // With no stored start date the link shows the rig's current day.
    QCOMPARE(controlsOf(main).startDateLink->text(), QStringLiteral("Od Pn, 14.12.2026"));
    QVERIFY(controlsOf(main).onceButton->isChecked());
    QVERIFY(!controlsOf(main).everyDayButton->isChecked());
    QVERIFY(!controlsOf(main).weekdaysButton->isChecked());
    QVERIFY(controlsOf(main).messageBox->isVisible());
    QCOMPARE(controlsOf(main).messageBox->toPlainText(), QString());
    // Loading an empty slot puts focus in the memo, ready for typing.
    QCOMPARE(main.focusWidget(), controlsOf(main).messageBox);
    // A failing box's own text names it in the report.
    for (auto* day : controlsOf(main).dayBoxes)
        QVERIFY2(!day->isChecked(), qPrintable(day->text()));
    QVERIFY(controlsOf(main).shutdownOffButton->isVisible());
    QVERIFY(!controlsOf(main).shutdownOnButton->isVisible());
    QCOMPARE(controlsOf(main).runProgramLink->text(), QStringLiteral("Uruchom program ..."));
    QVERIFY(!controlsOf(main).clockPicture->isVisible());
    // Loading alone leaves nothing unsaved, so the save button stays disabled.
    QVERIFY(!controlsOf(main).saveButton->isEnabled());
    QVERIFY(!controlsOf(main).deleteTick->isChecked());
    // The current slot's holder stands out; slot 1 keeps its armed colour.
    QCOMPARE(controlsOf(main).holders[1]->x(), 24);
    QCOMPARE(controlsOf(main).holders[0]->x(), 40);
    QCOMPARE(colourOf(controlsOf(main).selectors[0]), ArmedColour);
    QCOMPARE(colourOf(controlsOf(main).selectors[1]), White);
    // Loading the empty slot raises no alert.
    QVERIFY(rig.modals.alerts.isEmpty());
}

// A row names the control, the key, whether a full press reached this window and whether the slot
// should end disarmed.
void MainEditorTest::anyKeyInTheTimeOrMemoDisarms_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("pressedHere"); // false: the press went to another window
    QTest::addColumn<bool>("disarms");

    // Keys that change no text, such as the arrows and End, count as edits in the memo and the
    // time boxes.
    QTest::newRow("arrow in the memo") << "memo" << int(Qt::Key_Right) << true << true;
    QTest::newRow("letter in the memo") << "memo" << int(Qt::Key_A) << true << true;
    QTest::newRow("arrow in the hour box") << "hour" << int(Qt::Key_Left) << true << true;
    QTest::newRow("End in the minute box") << "minute" << int(Qt::Key_End) << true << true;
    // The window's own keys are not edits.
    QTest::newRow("F7 in the memo") << "memo" << int(Qt::Key_F7) << true << false;
    QTest::newRow("F12 in the hour box") << "hour" << int(Qt::Key_F12) << true << false;
    // Return that closed a dialog is released in the editor.
    QTest::newRow("Return released in the memo only")
        << "memo" << int(Qt::Key_Return) << false << false;
    // A release with no press here counts as another window's key, for a letter as much as for
    // Return.
    QTest::newRow("letter released in the hour box only")
        << "hour" << int(Qt::Key_A) << false << false;
}

void MainEditorTest::anyKeyInTheTimeOrMemoDisarms()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(bool, pressedHere);
    QFETCH(bool, disarms);

    WindowRig rig;
    {
        RegKey prepared = rig.prepareKey();
        // Slot 1 is armed at 18:00, after the rig's 17:44.
        test::storeSlot(prepared, 1, {"18:00:00", "12/14/26", Mode::Once, "Zebranie"});
    }
    rig.start();
    MainWindow& main = *rig.main;
    QVERIFY(controlsOf(main).clockPicture->isVisible());
    QCOMPARE(colourOf(controlsOf(main).selectors[0]), ArmedColour);
    // The slot's stored values as "name=value" strings, kept to check that a disarm removes only
    // the time entry.
    const QStringList before = test::slotValues(main.mainKey(), 1);

    // Keys go to the combo boxes' line edits, the widgets that receive key events while the user
    // types in them.
    QWidget* target = control == QLatin1String("memo")
                          ? static_cast<QWidget*>(controlsOf(main).messageBox)
                      : control == QLatin1String("hour") ? controlsOf(main).hourBox->lineEdit()
                                                         : controlsOf(main).minuteBox->lineEdit();
    // keyClick sends a press and a release; a lone release stands for a press that went to another
    // window.
    if (pressedHere)
        QTest::keyClick(target, Qt::Key(key));
    else
        QTest::keyRelease(target, Qt::Key(key));

    QStringList expected = before;
    // Disarming is expected to delete only slot 1's time entry, with every other value left as it
    // was.
    if (disarms)
        expected.removeAll(QStringLiteral("Godzina 1=18:00:00"));
    QCOMPARE(test::slotValues(main.mainKey(), 1), expected);
    // The save button, the selector colour and the clock picture are expected to change together
    // with the disarm.
    QCOMPARE(controlsOf(main).saveButton->isEnabled(), disarms);
    QCOMPARE(colourOf(controlsOf(main).selectors[0]), disarms ? White : ArmedColour);
    QCOMPARE(controlsOf(main).clockPicture->isVisible(), !disarms);
    QVERIFY(rig.modals.alerts.isEmpty());
}

void MainEditorTest::blinksEndVisible_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::newRow("clock after a save") << "save";
    QTest::newRow("confirmation box after delete without it") << "delete";
}

// Both blinks: on, off, on, off, on and on to stay, one step a tick. The
// delete button without the box ticked deletes nothing.
void MainEditorTest::blinksEndVisible()
{
    QFETCH(QString, trigger);
    WindowRig rig;
    {
        // Slot 1 is armed at 18:00 with the rig's day as its start, so saving it again goes
        // through.
        RegKey prepared = rig.prepareKey();
        test::storeSlot(prepared, 1, {"18:00:00", "12/14/26", Mode::Once, "Zebranie"});
    }
    rig.start();
    MainWindow& main = *rig.main;
    const QStringList before = test::slotValues(main.mainKey(), 1);

    QTimer* timer = nullptr;
    QWidget* blinking = nullptr;
    if (trigger == QLatin1String("save")) {
        // End in the memo counts as an edit and disarms the slot, which gives the save button
        // something to store.
        QTest::keyClick(controlsOf(main).messageBox, Qt::Key_End);
        QTest::mouseClick(controlsOf(main).saveButton, Qt::LeftButton);
        timer = controlsOf(main).clockBlinkTimer;
        blinking = controlsOf(main).clockPicture;
    } else {
        QVERIFY(!controlsOf(main).deleteTick->isChecked());
        // The delete tick is not ticked, so this click is the case that deletes nothing and blinks
        // the tick instead.
        QTest::mouseClick(controlsOf(main).deleteButton, Qt::LeftButton);
        timer = controlsOf(main).tickBlinkTimer;
        blinking = controlsOf(main).deleteTick;
    }
    // Neither trigger raises an alert.
    QVERIFY(rig.modals.alerts.isEmpty());
    // The timer must be running right after the trigger, before any tick.
    QVERIFY(timer->isActive());

    QList<bool> shown;
    // Each test::tick is one step of the blink, and visibility is read after each step, giving six
    // readings.
    for (int i = 0; i < 6; ++i) {
        test::tick(timer);
        shown << blinking->isVisible();
    }
    // After the sixth step the timer has stopped and the control is left shown.
    QCOMPARE(shown, (QList<bool>{true, false, true, false, true, true}));
    QVERIFY(!timer->isActive());
    // Only the delete case checks the slot: a delete without the tick must leave every value as it
    // was.
    if (trigger == QLatin1String("delete"))
        QCOMPARE(test::slotValues(main.mainKey(), 1), before);
}

void MainEditorTest::deleteNeedsTheConfirmationBox()
{
    WindowRig rig;
    {
        RegKey prepared = rig.prepareKey();
        // Slot 2 also gets a Friday flag and a repeat time, so the delete is checked on more than
        // the four basic values.
        test::storeSlot(prepared, 2, {"18:00:00", "12/14/26", Mode::EveryDay, "Zebranie"});
        prepared.writeFlag(valueName(stem::Friday, 2), true);
        prepared.writeText(valueName(stem::RepeatTime, 2), "18:30:00");
        // Slot 3 is a neighbour that must come through the delete untouched.
        test::storeSlot(prepared, 3, {"19:00:00", "12/14/26", Mode::Once, "Kino"});
    }
    rig.start();
    MainWindow& main = *rig.main;
    QTest::mouseClick(controlsOf(main).selectors[1], Qt::LeftButton);
    QCOMPARE(controlsOf(main).messageBox->toPlainText(), QStringLiteral("Zebranie"));
    const QStringList otherSlot = test::slotValues(main.mainKey(), 3);

    // The tick is set first, since the delete button removes the slot only with it ticked.
    QTest::mouseClick(controlsOf(main).deleteTick, Qt::LeftButton);
    QVERIFY(controlsOf(main).deleteTick->isChecked());
    QTest::mouseClick(controlsOf(main).deleteButton, Qt::LeftButton);

    // Every value of slot 2 is gone, the repeat time and the Friday flag as well.
    QCOMPARE(test::slotValues(main.mainKey(), 2), QStringList());
    QCOMPARE(test::slotValues(main.mainKey(), 3), otherSlot);
    // A confirmed delete starts no blink.
    QVERIFY(!controlsOf(main).tickBlinkTimer->isActive());
    // The window stays on slot 2 and shows it empty, with the tick cleared and nothing unsaved.
    QCOMPARE(main.currentSlot(), 2);
    QCOMPARE(controlsOf(main).hourBox->currentText(), QString());
    QCOMPARE(controlsOf(main).messageBox->toPlainText(), QString());
    QVERIFY(controlsOf(main).onceButton->isChecked());
    // dayBoxes[4] would show the removed Friday flag.
    QVERIFY(!controlsOf(main).dayBoxes[4]->isChecked());
    QVERIFY(!controlsOf(main).deleteTick->isChecked());
    QVERIFY(!controlsOf(main).saveButton->isEnabled());
    // Slot 2's selector turns white while slot 3 stays armed.
    QCOMPARE(colourOf(controlsOf(main).selectors[1]), White);
    QCOMPARE(colourOf(controlsOf(main).selectors[2]), ArmedColour);
}

void MainEditorTest::newTaskTakesTheFirstDisarmedSlot_data()
{
    QTest::addColumn<int>("armedSlots"); // slots 1 .. armedSlots are armed
    QTest::addColumn<int>("expectedSlot");
    QTest::addColumn<QString>("alert");

    // With slots 1 and 2 armed, the first disarmed slot is 3, the half-edited one.
    QTest::newRow("slot under edit after two armed") << 2 << 3 << "";
    // With all ten armed no slot is free: the alert gives the count, and the window stays on slot
    // 1.
    QTest::newRow("all ten armed") << 10 << 1 << "Wszystkie Zadania są już zajęte (10).";
}

void MainEditorTest::newTaskTakesTheFirstDisarmedSlot()
{
    QFETCH(int, armedSlots);
    QFETCH(int, expectedSlot);
    QFETCH(QString, alert);

    WindowRig rig;
    {
        RegKey prepared = rig.prepareKey();
        // Each armed slot gets its own message and a time after the rig's clock.
        for (int slot = 1; slot <= armedSlots; ++slot)
            test::storeSlot(
                prepared, slot,
                {"20:00:00", "12/14/26", Mode::Once, "Zadanie " + std::to_string(slot)});
        // Slot 3 was left half-edited: its values stay, only the time is gone.
        if (armedSlots < 3) {
            // storeSlot writes the whole slot and then only its time is removed, so slot 3 counts
            // as disarmed yet keeps a different date, mode and message to show.
            test::storeSlot(prepared, 3, {"20:00:00", "12/15/26", Mode::EveryDay, "W toku"});
            prepared.deleteValue(valueName(stem::Time, 3));
        }
    }
    rig.start();
    MainWindow& main = *rig.main;
    // Start shows slot 1, so any move away from it is the new task's doing.
    QCOMPARE(main.currentSlot(), 1);

    // The action is triggered directly, as a menu choice would trigger it.
    controlsOf(main).newTaskAction->trigger();

    QCOMPARE(rig.modals.alerts, alert.isEmpty() ? QStringList() : QStringList{alert});
    QCOMPARE(main.currentSlot(), expectedSlot);
    // The chosen slot's holder stands out at x 24, while the others sit at 40.
    QCOMPARE(controlsOf(main).holders[expectedSlot - 1]->x(), 24);
    if (expectedSlot == 3) {
        QCOMPARE(controlsOf(main).holders[0]->x(), 40);
        // A new task does not clear a half-edited slot: its message, mode and stored start date
        // are shown as they were.
        QCOMPARE(controlsOf(main).messageBox->toPlainText(), QStringLiteral("W toku"));
        QVERIFY(controlsOf(main).everyDayButton->isChecked());
        QCOMPARE(controlsOf(main).startDateLink->text(), QStringLiteral("Od Wt, 15.12.2026"));
        // Showing those values is loading, not editing, so the save button stays disabled.
        QVERIFY(!controlsOf(main).saveButton->isEnabled());
    }
}

void MainEditorTest::otherButtonsReleasesActAsTheLeftOnes_data()
{
    QTest::addColumn<QString>("control"); // a day box's name, or "Dni:"
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("chosenDays"); // "Dni:" is checked after the release

    // The rows pass object names, looked up with findChild: two day boxes and the radio button
    // whose state is read as weekdaysButton.
    QTest::newRow("right button on Śr") << "CheckBox3" << int(Qt::RightButton) << true;
    QTest::newRow("middle button on Nd") << "CheckBox7" << int(Qt::MiddleButton) << true;
    QTest::newRow("right button on Dni:") << "RadioButton2" << int(Qt::RightButton) << false;
}

// The mouse-up actions of the day boxes ("Dni:" checked, the slot changed)
// and of "Dni:" (the slot changed) run for every button. Ticking a box and
// checking "Dni:" themselves stay the left button's click.
void MainEditorTest::otherButtonsReleasesActAsTheLeftOnes()
{
    QFETCH(QString, control);
    QFETCH(int, button);
    QFETCH(bool, chosenDays);

    WindowRig rig;
    {
        RegKey prepared = rig.prepareKey();
        // Slot 1 is armed in Once mode, so both the switch to days and the disarm can be seen.
        test::storeSlot(prepared, 1, {"18:00:00", "12/14/26", Mode::Once, "Zebranie"});
    }
    rig.start();
    MainWindow& main = *rig.main;
    QVERIFY(controlsOf(main).onceButton->isChecked());
    QCOMPARE(colourOf(controlsOf(main).selectors[0]), ArmedColour);

    // mouseClick sends a press and a release with the row's button, which is never the left button
    // in these rows.
    QTest::mouseClick(main.findChild<QWidget*>(control), Qt::MouseButton(button));

    // A release on a day box checks "Dni:", while a right release on "Dni:" itself leaves it
    // unchecked.
    QCOMPARE(controlsOf(main).weekdaysButton->isChecked(), chosenDays);
    // In every row the release disarms: the save button is enabled, the selector white and the
    // time value deleted.
    QVERIFY(controlsOf(main).saveButton->isEnabled());
    QCOMPARE(colourOf(controlsOf(main).selectors[0]), White);
    QVERIFY(!main.mainKey().exists(valueName(stem::Time, 1)));
    // No day box is ticked, since ticking stays with the left click.
    for (QCheckBox* day : controlsOf(main).dayBoxes)
        QVERIFY(!day->isChecked());
}

void MainEditorTest::leavingUnsavedChangesAsks_data()
{
    QTest::addColumn<QString>("way");    // "click" on selector 3, or "table" (its Enter)
    QTest::addColumn<QString>("hour");   // typed into slot 1; empty: nothing typed
    QTest::addColumn<QString>("answer"); // "Tak", "Nie", or empty: no question expected
    QTest::addColumn<int>("slotAfter");
    QTest::addColumn<QString>("storedTime"); // slot 1's time afterwards; empty: none

    // Without typing, leaving asks nothing and slot 1 keeps its time.
    QTest::newRow("no change, no question") << "click"
                                            << ""
                                            << "" << 3 << "18:00:00";
    // "Nie" drops the typed 19:00 and puts the stored "18:00:00" back.
    QTest::newRow("Nie puts the slot back") << "click"
                                            << "19"
                                            << "Nie" << 3 << "18:00:00";
    // "Tak" stores the typed hour with the minute "00": "19" becomes "19:00:00".
    QTest::newRow("Tak saves") << "click"
                               << "19"
                               << "Tak" << 3 << "19:00:00";
    // Hour 24 makes the save after "Tak" fail, so the window stays on slot 1, which now holds no
    // time.
    QTest::newRow("Tak with a refused save stays") << "click"
                                                   << "24"
                                                   << "Tak" << 1 << "";
    // Enter in the table must take the same path as a click on the selector.
    QTest::newRow("table, Nie puts the slot back") << "table"
                                                   << "19"
                                                   << "Nie" << 3 << "18:00:00";
    QTest::newRow("table, Tak with a refused save stays") << "table"
                                                          << "24"
                                                          << "Tak" << 1 << "";
}

// Going to another slot with unsaved changes asks whether to keep them; no
// answer leaves the slot disarmed or half saved.
void MainEditorTest::leavingUnsavedChangesAsks()
{
    QFETCH(QString, way);
    QFETCH(QString, hour);
    QFETCH(QString, answer);
    QFETCH(int, slotAfter);
    QFETCH(QString, storedTime);

    WindowRig rig;
    {
        RegKey key = rig.prepareKey();
        // Slot 1 repeats every day, started before the rig's day and fired on it; the Friday flag
        // is one more value a "Nie" must restore.
        test::storeSlot(key, 1, {"18:00:00", "12/10/26", Mode::EveryDay, "Basen"});
        key.writeText(valueName(stem::FiredDate, 1), "12/14/26"); // fired today
        key.writeFlag(valueName(stem::Friday, 1), true);
        // Slot 3 is the target, armed with its own message.
        test::storeSlot(key, 3, {"20:00:00", "12/14/26", Mode::Once, "Kolacja"});
    }
    rig.start();
    MainWindow& main = *rig.main;
    // Snapshot of slot 1 for the rows that end without saving.
    const QStringList before = test::slotValues(main.mainKey(), 1);
    if (!hour.isEmpty()) {
        typeHour(main, hour);
        typeMinute(main, QStringLiteral("00"));
        // The stored start date has passed: a save needs today's date.
        main.editor().setStartDate("12/14/26");
        // Typing has disarmed slot 1 before any question is asked.
        QVERIFY(!main.mainKey().exists(valueName(stem::Time, 1)));
    }
    // One answer is queued, true only for "Tak"; rows with no answer expect the question list to
    // stay empty.
    rig.modals.answers = {answer == QLatin1String("Tak")};

    // A real task table on the main window's context, joined to main by connectTaskTable, the link
    // the "table" rows go through.
    TaskTableWindow table(main.context());
    connectTaskTable(table, main);
    if (way == QLatin1String("table")) {
        // The click at the first cell's centre selects that row, and Return then chooses it.
        table.show();
        // Slot 1 is disarmed while it is edited: slot 3 is the first row.
        QTest::mouseClick(table.taskGrid->viewport(), Qt::LeftButton, {},
                          table.taskGrid->visualItemRect(table.taskGrid->item(0, 0)).center());
        QTest::keyClick(table.taskGrid, Qt::Key_Return);
    } else {
        // selectors[2] is slot 3.
        QTest::mouseClick(controlsOf(main).selectors[2], Qt::LeftButton);
    }

    // The question's title comes from the catalogue's ChangingData text, and is expected only
    // where a change was typed.
    QCOMPARE(rig.modals.questions,
             answer.isEmpty()
                 ? QStringList()
                 : QStringList{QString::fromStdString(rig.catalogue(Message::ChangingData))});
    QCOMPARE(main.currentSlot(), slotAfter);
    // After "Tak" only slot 1's time entry is compared, since the save also rewrites the start
    // date set above; otherwise every value must match the snapshot.
    if (answer == QLatin1String("Tak"))
        QCOMPARE(test::slotValues(main.mainKey(), 1).filter(QStringLiteral("Godzina 1=")),
                 storedTime.isEmpty() ? QStringList() : QStringList{"Godzina 1=" + storedTime});
    else
        QCOMPARE(test::slotValues(main.mainKey(), 1), before);
    // Slot 1's selector is armed exactly when a time is stored for it afterwards.
    QCOMPARE(colourOf(controlsOf(main).selectors[0]), storedTime.isEmpty() ? White : ArmedColour);
    if (slotAfter == 1) {
        // The refused save told why and kept what was typed.
        QCOMPARE(rig.modals.alerts, QStringList{TimeError24});
        QCOMPARE(controlsOf(main).hourBox->currentText(), hour);
        QVERIFY(controlsOf(main).saveButton->isEnabled());
    } else {
        QCOMPARE(rig.modals.alerts, QStringList());
        // Slot 3 is loaded with its message and nothing unsaved.
        QCOMPARE(controlsOf(main).messageBox->toPlainText(), QStringLiteral("Kolacja"));
        QVERIFY(!controlsOf(main).saveButton->isEnabled());
    }
}

// QTEST_MAIN supplies main(), and the .moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(MainEditorTest)
#include "MainEditorTest.moc"
