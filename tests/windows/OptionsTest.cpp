/*
 * Checks the options dialog wired to a running main window through connectOptions. Each test
 * builds a WindowRig, may write values through prepareKey before start(), then makes an
 * OptionsDialog on the main window's context. Stored settings flow from the hive into the dialog's
 * controls and the main window's settings, and every change in the dialog is written back to the
 * main key at once. The lock password lives in a separate lock key, which PasswordPrompt consults
 * when the window is opened from the tray.
 */
#include "MainControls.h"
#include "OptionsDialog.h"
#include "PasswordBox.h"
#include "PasswordPrompt.h"
#include "ProgramWindows.h"
#include "WindowTestSupport.h"
#include "engine/ReminderEngine.h"
#include "store/Hive.h"
#include "store/LockPassword.h"
#include "store/ValueNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QtTest>

using namespace plumtick;
using test::WindowRig;

namespace {

// Reads the hour box's items in order: the 12-hour clock gives 12 entries starting at "01", the
// 24-hour clock 24 starting at "00".
QStringList hourList(const MainWindow& main)
{
    QStringList hours;
    for (int i = 0; i < controlsOf(main).hourBox->count(); ++i)
        hours << controlsOf(main).hourBox->itemText(i);
    return hours;
}

} // namespace

class OptionsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { test::failOnUnexpectedWarnings(); }
    void storedSettingsAreLoaded();
    void settingsOfTheWrongTypeTakeTheirDefaults();
    void changesAreStoredFromMouseAndKeyboardAlike();
    void theClockFormatStepFollowsTheChoice();
    void passwordSaving_data();
    void passwordSaving();
    void theLockGuardsTheTrayUntilTheRightPassword();
    void previewSlidesInEmptyAndTouchesNoSlot();
};

void OptionsTest::storedSettingsAreLoaded()
{
    WindowRig rig;
    RegKey key = rig.prepareKey();
    key.writeFlag(global::ArchiveTasks, false);
    // 40 is past the slider's range: the checks below expect it to come back as 10, both on the
    // slider and in the store.
    key.writeNumber(global::NoteSpeed, 40);
    key.writeFlag(global::Clock12, true);
    // Both clock flags are set at once, to see which one takes precedence.
    key.writeFlag(global::Clock24, true);
    rig.start();
    OptionsDialog options(rig.main->context());
    connectOptions(options, *rig.main);

    QVERIFY(!options.archiveTick->isChecked());
    QVERIFY(!rig.main->settings().isArchivingOn());
    QCOMPARE(options.noteSpeedSlider->value(), 10);
    QCOMPARE(rig.main->mainKey().readNumber(global::NoteSpeed), 10);
    QVERIFY2(options.clock12Button->isChecked(), "with both stored, the 12-hour clock wins");
    QVERIFY(!controlsOf(*rig.main).amButton->isHidden());
    QCOMPARE(hourList(*rig.main).size(), 12);
    QCOMPARE(hourList(*rig.main).first(), QStringLiteral("01"));
}

void OptionsTest::settingsOfTheWrongTypeTakeTheirDefaults()
{
    WindowRig rig;
    RegKey key = rig.prepareKey();
    // Each value is written as text where a number or flag is expected, so reading it fails and
    // the default must take over.
    key.writeText(global::ArchiveTasks, "0");
    key.writeText(global::NoteSpeed, "abc");
    key.writeText(global::Clock12, "1");
    key.writeText(global::Clock24, "0");
    // The lock key is opened on the same hive file apart from the rig's key; a stored password
    // with Enabled as text "1" must still leave the lock off.
    RegKey lockKey = Hive::open(rig.hiveFile())->openKey(std::string(LockKeyPath));
    storePassword(lockKey, "abc");
    lockKey.writeText(lock::Enabled, "1");
    rig.start();

    // The window is built (the program starts) with every default in force.
    OptionsDialog options(rig.main->context());
    connectOptions(options, *rig.main);
    QVERIFY(options.archiveTick->isChecked());
    // 5 is the default speed; the same value is expected in the store below.
    QCOMPARE(options.noteSpeedSlider->value(), 5);
    QVERIFY(options.clock24Button->isChecked());
    QCOMPARE(hourList(*rig.main).size(), 24);
    QVERIFY(!options.lockTick->isChecked());
    QVERIFY(!options.passwordBox->isEnabled());

    // Written back as numbers, so the next start reads them without a fault.
    const RegKey& stored = rig.main->mainKey();
    QCOMPARE(stored.readNumber(global::ArchiveTasks), 1);
    QCOMPARE(stored.readNumber(global::NoteSpeed), 5);
    QCOMPARE(stored.readNumber(global::Clock12), 0);
    QCOMPARE(stored.readNumber(global::Clock24), 1);
    // Enabled is rewritten as the number 0, so the lock is not in force even though a password is
    // stored.
    QCOMPARE(lockKey.readNumber(lock::Enabled), 0);
    QVERIFY(!isLockInForce(lockKey));
}

void OptionsTest::changesAreStoredFromMouseAndKeyboardAlike()
{
    WindowRig rig;
    rig.start();
    OptionsDialog options(rig.main->context());
    connectOptions(options, *rig.main);
    options.show();
    QVERIFY(QTest::qWaitForWindowExposed(&options));
    const RegKey& key = rig.main->mainKey();

    // The archive tick starts checked (its default); the click unticks it and Space ticks it
    // again, and each change reaches both the store and settings() at once.
    QTest::mouseClick(options.archiveTick, Qt::LeftButton);
    QCOMPARE(key.readFlag(global::ArchiveTasks), false);
    QVERIFY(!rig.main->settings().isArchivingOn());
    options.archiveTick->setFocus();
    QTest::keyClick(options.archiveTick, Qt::Key_Space);
    QCOMPARE(key.readFlag(global::ArchiveTasks), true);
    QVERIFY(rig.main->settings().isArchivingOn());

    options.clock24Button->setFocus();
    // Down arrow on the 24-hour radio button moves the choice to the 12-hour one, which rewrites
    // both flags and shows the PM button.
    QTest::keyClick(options.clock24Button, Qt::Key_Down);
    QVERIFY(options.clock12Button->isChecked());
    QCOMPARE(key.readFlag(global::Clock12), true);
    QCOMPARE(key.readFlag(global::Clock24), false);
    QVERIFY(!controlsOf(*rig.main).pmButton->isHidden());

    options.noteSpeedSlider->setFocus();
    // Right arrow steps the slider from the default 5 to 6; the new value is stored and applied to
    // smoothness().
    QTest::keyClick(options.noteSpeedSlider, Qt::Key_Right);
    QCOMPARE(key.readNumber(global::NoteSpeed), 6);
    QCOMPARE(rig.main->settings().smoothness(), 6);
    options.hide();
}

void OptionsTest::theClockFormatStepFollowsTheChoice()
{
    WindowRig rig;
    RegKey prepared = rig.prepareKey();
    // Slot 1 at 17:45 is what the editor shows, so switching to the 12-hour clock must show it as
    // 05 with PM checked, and switching back as 17.
    test::storeSlot(
        prepared, 1,
        {.time = "17:45:00", .startDate = "12/31/26", .mode = Mode::Once, .message = ""});
    rig.start();
    OptionsDialog options(rig.main->context());
    connectOptions(options, *rig.main);
    QCOMPARE(hourList(*rig.main).size(), 24);
    QCOMPARE(hourList(*rig.main).first(), QStringLiteral("00"));
    QVERIFY(controlsOf(*rig.main).amButton->isHidden());

    QTest::mouseClick(options.clock12Button, Qt::LeftButton);
    // The editor shows the slot again in the new form.
    QCOMPARE(controlsOf(*rig.main).hourBox->currentText(), QStringLiteral("05"));
    QVERIFY(controlsOf(*rig.main).pmButton->isChecked());
    QTest::mouseClick(options.clock24Button, Qt::LeftButton);
    QCOMPARE(controlsOf(*rig.main).hourBox->currentText(), QStringLiteral("17"));
    QCOMPARE(hourList(*rig.main).size(), 24);
    QCOMPARE(rig.main->mainKey().readFlag(global::Clock24), true);
}

void OptionsTest::passwordSaving_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("alert");
    QTest::addColumn<bool>("stored");
    // Each row gives the two password entries, the one alert expected after Save, and whether the
    // lock ends up in force; only two equal non-empty entries store it.
    QTest::newRow("no password") << ""
                                 << "abc"
                                 << "Podaj hasło ..." << false;
    QTest::newRow("not repeated") << "abc"
                                  << ""
                                  << "Powtórz hasło ..." << false;
    QTest::newRow("different") << "abc"
                               << "abd"
                               << "Hasła nie są takie same ..." << false;
    QTest::newRow("saved") << "Hasło1"
                           << "Hasło1"
                           << "Hasło zapisano !" << true;
}

void OptionsTest::passwordSaving()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, alert);
    QFETCH(bool, stored);
    WindowRig rig;
    rig.start();
    OptionsDialog options(rig.main->context());
    connectOptions(options, *rig.main);
    // Saving a password is possible only once the lock is ticked.
    QVERIFY(!options.savePasswordButton->isEnabled());
    options.lockTick->setChecked(true);
    QVERIFY(options.savePasswordButton->isEnabled());
    options.passwordBox->setPassword(first);
    options.repeatBox->setPassword(second);
    QTest::mouseClick(options.savePasswordButton, Qt::LeftButton);
    // Exactly one alert with the row's text, no more.
    QCOMPARE(rig.modals.alerts, QStringList{alert});
    QCOMPARE(isLockInForce(options.lockKey()), stored);
    if (stored)
        QVERIFY(passwordMatches(options.lockKey(), first.toStdString()));
}

void OptionsTest::theLockGuardsTheTrayUntilTheRightPassword()
{
    WindowRig rig;
    rig.prepareKey().writeFlag(global::FirstStart, true);
    rig.start();
    OptionsDialog options(rig.main->context());
    connectOptions(options, *rig.main);
    PasswordPrompt prompt(rig.main->hive());
    // The main window's lock check is routed through the prompt, and the wrong-password alert is
    // replaced by a counter so no real box opens.
    rig.main->setLockCheck([&] { return prompt.lockCheck(); });
    int toldWrong = 0;
    prompt.setWrongPasswordAlert([&] { ++toldWrong; });

    // Switched on without a password: no prompt.
    options.lockTick->setChecked(true);
    rig.main->openFromTray();
    QVERIFY(rig.main->isVisible());
    rig.main->hide();

    // The password is stored directly into the lock key, which puts the lock in force for the next
    // tray opening.
    storePassword(options.lockKey(), "sekret");
    // A wrong password keeps the prompt open, the right one opens the window.
    test::whenModal([&](QWidget*) {
        QTest::keyClicks(prompt.passwordBox, QStringLiteral("SEKRET"));
        QTest::keyClick(prompt.passwordBox, Qt::Key_Return);
        QVERIFY(prompt.isVisible());
        QCOMPARE(prompt.passwordBox->password(), QStringLiteral("SEKRET"));
        QCOMPARE(toldWrong, 1);
        // The release of an Enter pressed elsewhere (the alert box's) does
        // not try again.
        QTest::keyRelease(prompt.passwordBox, Qt::Key_Return);
        QCOMPARE(toldWrong, 1);
        // The wrong text stays, selected: the right password typed next
        // replaces it.
        QCOMPARE(prompt.passwordBox->selectedText().size(), 6);
        QTest::keyClicks(prompt.passwordBox, QStringLiteral("sekret"));
        QCOMPARE(prompt.passwordBox->password(), QStringLiteral("sekret"));
        QTest::keyClick(prompt.passwordBox, Qt::Key_Return);
    });
    rig.main->openFromTray();
    QVERIFY(rig.main->isVisible());
    QCOMPARE(toldWrong, 1);
    rig.main->hide();

    // The close box leaves the window hidden; the next try asks again.
    test::whenModal([&](QWidget*) { prompt.reject(); });
    rig.main->openFromTray();
    QVERIFY(!rig.main->isVisible());

    // Switching the lock off forgets the password.
    options.lockTick->setChecked(false);
    QVERIFY(!options.lockKey().exists(lock::Password));
    rig.main->openFromTray();
    QVERIFY(rig.main->isVisible());
}

void OptionsTest::previewSlidesInEmptyAndTouchesNoSlot()
{
    WindowRig rig;
    RegKey prepared = rig.prepareKey();
    test::storeSlot(
        prepared, 1,
        {.time = "17:00:00", .startDate = "12/14/26", .mode = Mode::Once, .message = "Leki"});
    rig.start();
    OptionsDialog options(rig.main->context());
    connectOptions(options, *rig.main);
    // Running the due check directly fires slot 1 and shows its note; closing it with Minutes30
    // leaves the slot in its postponed state, taken as the snapshot below.
    rig.main->engine()->dueCheckTick();
    QVERIFY(rig.note->isVisible());
    rig.note->closeWith(CloseCode::Minutes30);
    const QStringList before = test::slotValues(rig.main->mainKey(), 1);

    // The preview opens the same note window with empty text; closing it with Close must leave
    // slot 1 exactly as the snapshot shows.
    QTest::mouseClick(options.tryNoteButton, Qt::LeftButton);
    QVERIFY(rig.note->isVisible());
    QCOMPARE(rig.note->text(), QString());
    rig.note->closeWith(CloseCode::Close);
    QVERIFY(!rig.note->isVisible());
    QCOMPARE(test::slotValues(rig.main->mainKey(), 1), before);
}

QTEST_MAIN(OptionsTest)
#include "OptionsTest.moc"
