// The File menu's "Zapisz ..." and "Otwórz ..." on a real hive and real files.

#include "MainControls.h"
#include "NamedPipe.h"
#include "WindowTestSupport.h"
#include "store/ValueNames.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QtTest>

using namespace plumtick;
using test::WindowRig;

// Each test builds its own WindowRig: saveFileToChoose and openFileToChoose are the paths its save
// and open dialogs return, and modals.alerts collects each alert shown, in order.
class TaskFileMenuTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before each test function, so whatever it sets up holds for every test
    // below.
    void init() { test::failOnUnexpectedWarnings(); }
    void exportThenImportAddsCopies();
    void exportThenImportKeepsOneShutdown();
    void failuresAreReported();
    void aFailedSaveLeavesTheEarlierFile();
    void aMissingFileChangesNothingButReloadsTheEditor();
    void aNamedPipeIsRefusedWithoutWaitingForAWriter();
};

void TaskFileMenuTest::exportThenImportAddsCopies()
{
    WindowRig rig;
    RegKey key = rig.prepareKey();
    test::storeSlot(key, 1, {"17:45:00", "12/14/26", Mode::Once, "Dentysta — zażółć"});
    test::storeSlot(key, 2, {"08:00:00", "12/15/26", Mode::EveryDay, "Leki"});
    // The slots are stored in the hive before start, so the window begins with them already there.
    rig.start();

    rig.saveFileToChoose = rig.folder.filePath(QStringLiteral("Zadania.ptk"));
    controlsOf(*rig.main).exportAction->trigger();
    // The exported file has a fixed size: the one-task export at the end of
    // aFailedSaveLeavesTheEarlierFile gives the same 124200 bytes as these two tasks.
    QCOMPARE(QFile(rig.saveFileToChoose).size(), 124200);

    rig.openFileToChoose = rig.saveFileToChoose;
    controlsOf(*rig.main).importAction->trigger();
    // A successful import shows no alert.
    QCOMPARE(rig.modals.alerts, QStringList());
    // Imported tasks go into the first free slots, so the file's tasks 1 and 2 land in slots 3 and
    // 4 with message (Polish letters included), time and mode intact; EveryDay is read back as the
    // stored number 2.
    QCOMPARE(key.readText("Wiadomość 3"), std::string("Dentysta — zażółć"));
    QCOMPARE(key.readText("Godzina 4"), std::string("08:00:00"));
    QCOMPARE(key.readNumber("Tryb 4"), 2);

    // Eight tasks exported again cannot go into the two slots left.
    controlsOf(*rig.main).importAction->trigger();
    // With the import just above, the filled slots grow from 4 to 6 and then 8; the export then
    // writes all 8 tasks, and the next import finds only slots 9 and 10 free, hence 8 / 2.
    controlsOf(*rig.main).importAction->trigger();
    controlsOf(*rig.main).exportAction->trigger();
    controlsOf(*rig.main).importAction->trigger();
    QCOMPARE(rig.modals.alerts, QStringList{QStringLiteral(
                                    "Brak miejsca ... Zadania w pliku / Wolne miejsce: 8 / 2.")});
    // The import is refused whole: not even the first of the eight reaches slot 9.
    QVERIFY(!key.exists("Godzina 9"));
}

void TaskFileMenuTest::exportThenImportKeepsOneShutdown()
{
    WindowRig rig;
    RegKey key = rig.prepareKey();
    // Slot 1 is a shutdown task with no message; both slots are exported, so importing the file
    // brings a second shutdown task.
    test::storeSlot(key, 1, {"23:30:00", "12/14/26", Mode::EveryDay, ""});
    key.writeFlag("Wyłącz komputer 1", true);
    test::storeSlot(key, 2, {"08:00:00", "12/15/26", Mode::EveryDay, "Leki"});
    rig.start();

    rig.saveFileToChoose = rig.folder.filePath(QStringLiteral("Zadania.ptk"));
    controlsOf(*rig.main).exportAction->trigger();
    rig.openFileToChoose = rig.saveFileToChoose;
    controlsOf(*rig.main).importAction->trigger();
    // Only the shutdown task is refused, reported by its number in the file, while the other task
    // of the same file is still imported.
    QCOMPARE(rig.modals.alerts, QStringList{QStringLiteral(
                                    "Tylko jedno Zadanie może wyłączać komputer. Nie "
                                    "zaimportowano Zadań wyłączenia komputera z pliku, nr: 1.")});
    // Leki takes slot 3, the first free one, and slot 4 stays empty because the refused task takes
    // no slot.
    QCOMPARE(key.readText("Wiadomość 3"), std::string("Leki"));
    QVERIFY(!key.exists("Godzina 4"));
    // Slot 3 must not have picked up the shutdown flag: it is either absent or false.
    QVERIFY(!key.exists("Wyłącz komputer 3") || !key.readFlag("Wyłącz komputer 3"));
}

void TaskFileMenuTest::failuresAreReported()
{
    WindowRig rig;
    rig.start();
    // A directory bearing a task file's name can be neither written nor opened as a file.
    QDir(rig.folder.path()).mkdir(QStringLiteral("folder.ptk"));
    const QString folder = rig.folder.filePath(QStringLiteral("folder.ptk"));

    rig.saveFileToChoose = folder;
    controlsOf(*rig.main).exportAction->trigger();
    rig.openFileToChoose = folder;
    controlsOf(*rig.main).importAction->trigger();
    // Each failure is reported by its own alert, in the order the actions were tried.
    QCOMPARE(rig.modals.alerts, (QStringList{QStringLiteral("Nie mogę zapisać danych do pliku..."),
                                             QStringLiteral("Nie mogę otworzyć pliku ...")}));

    // A cancelled dialog does nothing at all.
    rig.saveFileToChoose.clear();
    rig.openFileToChoose.clear();
    controlsOf(*rig.main).exportAction->trigger();
    controlsOf(*rig.main).importAction->trigger();
    // The count still being 2 shows that neither cancelled action added an alert.
    QCOMPARE(rig.modals.alerts.size(), 2);
}

void TaskFileMenuTest::aFailedSaveLeavesTheEarlierFile()
{
    WindowRig rig;
    RegKey key = rig.prepareKey();
    test::storeSlot(key, 1, {"17:45:00", "12/14/26", Mode::Once, "Dentysta"});
    // A number stored where slot 4's message text belongs makes the export fail, as the expected
    // alert below shows.
    key.writeNumber("Wiadomość 4", 4);
    rig.start();
    const QString path = rig.folder.filePath(QStringLiteral("Zadania.ptk"));
    // QByteArrayLiteral keeps the embedded NUL and the 0xFF byte, so the comparison below covers
    // the whole content and not text cut at the NUL.
    const QByteArray earlier = QByteArrayLiteral("kopia zadań\0\xff");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }

    rig.saveFileToChoose = path;
    controlsOf(*rig.main).exportAction->trigger();
    QCOMPARE(rig.modals.alerts, QStringList{QStringLiteral("Nie mogę zapisać danych do pliku...")});
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The failed save left the earlier file byte for byte as it was.
        QCOMPARE(file.readAll(), earlier);
    }
    // Nor is the new file's unfinished copy left beside it.
    QCOMPARE(QDir(rig.folder.path())
                 .entryList({QStringLiteral("*Zadania*")}, QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Zadania.ptk")});

    // With the number gone, the same export succeeds: no new alert and a full-size file over the
    // earlier one.
    key.deleteValue("Wiadomość 4");
    controlsOf(*rig.main).exportAction->trigger();
    QCOMPARE(rig.modals.alerts.size(), 1);
    QCOMPARE(QFile(path).size(), 124200);
}

void TaskFileMenuTest::aMissingFileChangesNothingButReloadsTheEditor()
{
    WindowRig rig;
    rig.start();
    QTest::keyClicks(controlsOf(*rig.main).messageBox, QStringLiteral("niezapisane"));
    // Typing into the message box is what marks the editor as unsaved.
    QVERIFY(rig.main->hasUnsavedChanges());
    rig.openFileToChoose = rig.folder.filePath(QStringLiteral("nie-ma-takiego.ptk"));
    controlsOf(*rig.main).importAction->trigger();
    // A file that does not exist is not reported.
    QCOMPARE(rig.modals.alerts, QStringList());
    // Yet the import still reloads the editor, dropping the typed text, and the hive gets no task
    // in slot 1.
    QVERIFY(!rig.main->hasUnsavedChanges());
    QCOMPARE(controlsOf(*rig.main).messageBox->toPlainText(), QString());
    QVERIFY(!rig.main->mainKey().exists("Godzina 1"));
}

void TaskFileMenuTest::aNamedPipeIsRefusedWithoutWaitingForAWriter()
{
    WindowRig rig;
    RegKey key = rig.prepareKey();
    test::storeSlot(key, 1, {"17:45:00", "12/14/26", Mode::Once, "Dentysta"});
    rig.start();
    // Slot 2's values are taken before the import so the failed import can be shown to have
    // written nothing there.
    const QStringList before = test::slotValues(key, 2);
    // The pipe lets a reader that waits for a writer go with nothing to read,
    // which would be taken for an empty task file; refused, it is the open
    // failure's message.
    const test::NamedPipe pipe(rig.folder.filePath(QStringLiteral("Zadania.ptk")).toStdString());

    rig.openFileToChoose = QString::fromStdString(pipe.path().string());
    // The test finishing at all shows that the open did not block waiting for a writer.
    controlsOf(*rig.main).importAction->trigger();
    QCOMPARE(rig.modals.alerts, QStringList{QStringLiteral("Nie mogę otworzyć pliku ...")});
    QCOMPARE(test::slotValues(key, 2), before);

    rig.saveFileToChoose = rig.openFileToChoose;
    controlsOf(*rig.main).exportAction->trigger();
    // Saving onto the pipe fails too, its save message following the earlier open message.
    QCOMPARE(rig.modals.alerts,
             (QStringList{QStringLiteral("Nie mogę otworzyć pliku ..."),
                          QStringLiteral("Nie mogę zapisać danych do pliku...")}));
    // The failed save did not replace the pipe with a regular file.
    QVERIFY(pipe.isPipe());
}

// QTEST_MAIN supplies main for this test class, and the moc include builds the Q_OBJECT code for a
// class declared in a .cpp file.
QTEST_MAIN(TaskFileMenuTest)
#include "TaskFileMenuTest.moc"
