#include "OptionsDialog.h"
#include "PasswordBox.h"
#include "PasswordPrompt.h"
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

QStringList hourList(const MainWindow& main)
{
    QStringList hours;
    for (int i = 0; i < main.ComboBox9->count(); ++i)
        hours << main.ComboBox9->itemText(i);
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
    key.writeFlag(global::ArchiwizujZadania, false);
    key.writeNumber(global::Plynnosc, 40);
    key.writeFlag(global::Zegar12, true);
    key.writeFlag(global::Zegar24, true);
    rig.start();
    OptionsDialog options(rig.main.get(), rig.main->hive());

    QVERIFY(!options.CheckBox2->isChecked());
    QVERIFY(!rig.main->settings().isArchivingOn());
    QCOMPARE(options.TrackBar1->value(), 10);
    QCOMPARE(rig.main->mainKey().readNumber(global::Plynnosc), 10);
    QVERIFY2(options.RadioButton2->isChecked(), "with both stored, the 12-hour clock wins");
    QVERIFY(!rig.main->RadioButton4->isHidden());
    QCOMPARE(hourList(*rig.main).size(), 12);
    QCOMPARE(hourList(*rig.main).first(), QStringLiteral("01"));
}

void OptionsTest::settingsOfTheWrongTypeTakeTheirDefaults()
{
    WindowRig rig;
    RegKey key = rig.prepareKey();
    key.writeText(global::ArchiwizujZadania, "0");
    key.writeText(global::Plynnosc, "abc");
    key.writeText(global::Zegar12, "1");
    key.writeText(global::Zegar24, "0");
    RegKey lockKey = Hive::open(rig.hiveFile())->openKey(std::string(LockKeyPath));
    storePassword(lockKey, "abc");
    lockKey.writeText(lock::Enabled, "1");
    rig.start();

    // The window is built (the program starts) with every default in force.
    OptionsDialog options(rig.main.get(), rig.main->hive());
    QVERIFY(options.CheckBox2->isChecked());
    QCOMPARE(options.TrackBar1->value(), 5);
    QVERIFY(options.RadioButton1->isChecked());
    QCOMPARE(hourList(*rig.main).size(), 24);
    QVERIFY(!options.CheckBox1->isChecked());
    QVERIFY(!options.Edit1->isEnabled());

    // Written back as numbers, so the next start reads them without a fault.
    const RegKey& stored = rig.main->mainKey();
    QCOMPARE(stored.readNumber(global::ArchiwizujZadania), 1);
    QCOMPARE(stored.readNumber(global::Plynnosc), 5);
    QCOMPARE(stored.readNumber(global::Zegar12), 0);
    QCOMPARE(stored.readNumber(global::Zegar24), 1);
    QCOMPARE(lockKey.readNumber(lock::Enabled), 0);
    QVERIFY(!isLockInForce(lockKey));
}

void OptionsTest::changesAreStoredFromMouseAndKeyboardAlike()
{
    WindowRig rig;
    rig.start();
    OptionsDialog options(rig.main.get(), rig.main->hive());
    options.show();
    QVERIFY(QTest::qWaitForWindowExposed(&options));
    const RegKey& key = rig.main->mainKey();

    QTest::mouseClick(options.CheckBox2, Qt::LeftButton);
    QCOMPARE(key.readFlag(global::ArchiwizujZadania), false);
    QVERIFY(!rig.main->settings().isArchivingOn());
    options.CheckBox2->setFocus();
    QTest::keyClick(options.CheckBox2, Qt::Key_Space);
    QCOMPARE(key.readFlag(global::ArchiwizujZadania), true);
    QVERIFY(rig.main->settings().isArchivingOn());

    options.RadioButton1->setFocus();
    QTest::keyClick(options.RadioButton1, Qt::Key_Down);
    QVERIFY(options.RadioButton2->isChecked());
    QCOMPARE(key.readFlag(global::Zegar12), true);
    QCOMPARE(key.readFlag(global::Zegar24), false);
    QVERIFY(!rig.main->RadioButton5->isHidden());

    options.TrackBar1->setFocus();
    QTest::keyClick(options.TrackBar1, Qt::Key_Right);
    QCOMPARE(key.readNumber(global::Plynnosc), 6);
    QCOMPARE(rig.main->settings().smoothness(), 6);
    options.hide();
}

void OptionsTest::theClockFormatStepFollowsTheChoice()
{
    WindowRig rig;
    RegKey prepared = rig.prepareKey();
    test::storeSlot(
        prepared, 1,
        {.time = "17:45:00", .startDate = "12/31/26", .mode = Mode::Once, .message = ""});
    rig.start();
    OptionsDialog options(rig.main.get(), rig.main->hive());
    QCOMPARE(hourList(*rig.main).size(), 24);
    QCOMPARE(hourList(*rig.main).first(), QStringLiteral("00"));
    QVERIFY(rig.main->RadioButton4->isHidden());

    QTest::mouseClick(options.RadioButton2, Qt::LeftButton);
    // The editor shows the slot again in the new form.
    QCOMPARE(rig.main->ComboBox9->currentText(), QStringLiteral("05"));
    QVERIFY(rig.main->RadioButton5->isChecked());
    QTest::mouseClick(options.RadioButton1, Qt::LeftButton);
    QCOMPARE(rig.main->ComboBox9->currentText(), QStringLiteral("17"));
    QCOMPARE(hourList(*rig.main).size(), 24);
    QCOMPARE(rig.main->mainKey().readFlag(global::Zegar24), true);
}

void OptionsTest::passwordSaving_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("alert");
    QTest::addColumn<bool>("stored");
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
    OptionsDialog options(rig.main.get(), rig.main->hive());
    QVERIFY(!options.BitBtn3->isEnabled());
    options.CheckBox1->setChecked(true);
    QVERIFY(options.BitBtn3->isEnabled());
    options.Edit1->setPassword(first);
    options.Edit2->setPassword(second);
    QTest::mouseClick(options.BitBtn3, Qt::LeftButton);
    QCOMPARE(rig.modals.alerts, QStringList{alert});
    QCOMPARE(isLockInForce(options.lockKey()), stored);
    if (stored)
        QVERIFY(passwordMatches(options.lockKey(), first.toStdString()));
}

void OptionsTest::theLockGuardsTheTrayUntilTheRightPassword()
{
    WindowRig rig;
    rig.prepareKey().writeFlag(global::PierwszeUruchomienie, true);
    rig.start();
    OptionsDialog options(rig.main.get(), rig.main->hive());
    PasswordPrompt prompt(rig.main->hive());
    rig.main->setLockCheck([&] { return prompt.lockCheck(); });
    int toldWrong = 0;
    prompt.setWrongPasswordAlert([&] { ++toldWrong; });

    // Switched on without a password: no prompt.
    options.CheckBox1->setChecked(true);
    rig.main->openFromTray();
    QVERIFY(rig.main->isVisible());
    rig.main->hide();

    storePassword(options.lockKey(), "sekret");
    // A wrong password keeps the prompt open, the right one opens the window.
    test::whenModal([&](QWidget*) {
        QTest::keyClicks(prompt.Edit1, QStringLiteral("SEKRET"));
        QTest::keyClick(prompt.Edit1, Qt::Key_Return);
        QVERIFY(prompt.isVisible());
        QCOMPARE(prompt.Edit1->password(), QStringLiteral("SEKRET"));
        QCOMPARE(toldWrong, 1);
        // The release of an Enter pressed elsewhere (the alert box's) does
        // not try again.
        QTest::keyRelease(prompt.Edit1, Qt::Key_Return);
        QCOMPARE(toldWrong, 1);
        prompt.Edit1->clear();
        QTest::keyClicks(prompt.Edit1, QStringLiteral("sekret"));
        QTest::keyClick(prompt.Edit1, Qt::Key_Return);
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
    options.CheckBox1->setChecked(false);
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
    OptionsDialog options(rig.main.get(), rig.main->hive());
    rig.main->engine()->dueCheckTick();
    QVERIFY(rig.note->isVisible());
    rig.note->closeWith(CloseCode::Minutes30);
    const QStringList before = test::slotValues(rig.main->mainKey(), 1);

    QTest::mouseClick(options.BitBtn2, Qt::LeftButton);
    QVERIFY(rig.note->isVisible());
    QCOMPARE(rig.note->text(), QString());
    rig.note->closeWith(CloseCode::Close);
    QVERIFY(!rig.note->isVisible());
    QCOMPARE(test::slotValues(rig.main->mainKey(), 1), before);
}

QTEST_MAIN(OptionsTest)
#include "OptionsTest.moc"
