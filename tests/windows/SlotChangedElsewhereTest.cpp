// The editor of a running program while plumtickctl, a real process on the
// same hive, sets the slot it shows: a slot without unsaved changes is loaded
// again at the next due check; an edit in progress is kept and its save
// replaces the slot whole. The stored slot is never a mix of both versions.

#include "PictureButton.h"
#include "WindowTestSupport.h"
#include "store/ValueNames.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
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
    QCOMPARE(tool.readAllStandardError(), QByteArray());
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
};

void SlotChangedElsewhereTest::aSlotWithoutUnsavedChangesIsLoadedAgain()
{
    WindowRig rig;
    {
        RegKey prepared = rig.prepareKey();
        test::storeSlot(prepared, 1, {"18:30:00", "12/14/26", Mode::Once, "Stara notatka"});
    }
    rig.start();
    TMainForm& main = *rig.main;
    QCOMPARE(main.currentSlot(), 1);
    QCOMPARE(main.Memo1->toPlainText(), QStringLiteral("Stara notatka"));
    const QString program = script(rig);

    plumtickctl({"set", "1", "--time", "19:05", "--from", "2027-06-01", "--run", program});
    plumtickctl({"set", "4", "--time", "08:00", "--from", "2027-06-01", "--message", "x"});
    test::tick(main.Timer1);

    QCOMPARE(main.ComboBox9->currentText(), QStringLiteral("19"));
    QCOMPARE(main.ComboBox10->currentText(), QStringLiteral("05"));
    QCOMPARE(main.Label3->text(), QStringLiteral("Uruchom backup"));
    QVERIFY(main.Memo1->isHidden());
    QCOMPARE(main.Memo1->toPlainText(), QString());
    QCOMPARE(main.Label1->text(), QStringLiteral("Od Wt, 01.06.2027"));
    QVERIFY(!main.BitBtn2->isEnabled());
    QCOMPARE(main.selectors[3]->palette().color(QPalette::Window), ArmedColour);

    // An edit from here on works on what the command stored.
    main.ComboBox10->lineEdit()->selectAll();
    QTest::keyClicks(main.ComboBox10->lineEdit(), QStringLiteral("10"));
    QVERIFY(main.saveSlot());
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
    TMainForm& main = *rig.main;
    QTest::mouseClick(main.Memo1, Qt::LeftButton);
    main.Memo1->selectAll();
    QTest::keyClicks(main.Memo1, QStringLiteral("Moja"));
    QVERIFY(main.BitBtn2->isEnabled());

    plumtickctl(
        {"set", "1", "--time", "19:05", "--from", "2027-06-01", "--daily", "--run", script(rig)});
    test::tick(main.Timer1);

    // The user's edit stays on screen.
    QCOMPARE(main.Memo1->toPlainText(), QStringLiteral("Moja"));
    QCOMPARE(main.ComboBox9->currentText(), QStringLiteral("18"));
    QVERIFY(main.BitBtn2->isEnabled());

    // Saved, the slot is exactly the editor's: the command's program and
    // mode do not stay beside the message.
    QVERIFY(main.saveSlot());
    QVERIFY(rig.modals.alerts.isEmpty());
    QCOMPARE(test::slotValues(main.mainKey(), 1),
             QStringList({"Godzina 1=18:30:00", "Data rozp. 1=12/14/26", "Wiadomość 1=Moja",
                          "Tryb 1=1", "Wyłącz komputer 1=0", "Pn 1=0", "Wt 1=0", "Śr 1=0",
                          "Czw 1=0", "Pt 1=0", "Sob 1=0", "Nd 1=0"}));
}

QTEST_MAIN(SlotChangedElsewhereTest)
#include "SlotChangedElsewhereTest.moc"
