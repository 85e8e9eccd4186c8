// What a desktop user expects of any program besides its own windows: Qt's
// texts in the interface's language, task file dialogs that start at home.

#include "FileDialogs.h"
#include "QtTranslations.h"
#include "WindowTestSupport.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace plumtick;

// Two slot tests; QtTest calls init() before each one, so an unexpected warning fails the test
// that raised it.
class DesktopHabitsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { test::failOnUnexpectedWarnings(); }
    void qtTextsFollowTheInterfaceLanguage();
    void taskFileDialogsStartAtHomeThenWhereTheLastFileWas();
};

namespace {

// Returns the captions of a line edit's standard context menu, which come from Qt's own
// translations, with separators left out. The unique_ptr takes the menu, since
// createStandardContextMenu gives it to the caller.
QStringList contextMenuTexts()
{
    QLineEdit edit;
    edit.setText(QStringLiteral("tekst"));
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    return texts;
}

// Reads the caption Qt gives a message box's standard Cancel button, without showing the box.
QString cancelButtonText()
{
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    return box.button(QMessageBox::Cancel)->text();
}

} // namespace

void DesktopHabitsTest::qtTextsFollowTheInterfaceLanguage()
{
    // English is taken first as the baseline. The texts are joined with spaces for the search and
    // with '|' for the failure message.
    const QStringList english = contextMenuTexts();
    QVERIFY2(english.join(' ').contains(QStringLiteral("Paste")), qPrintable(english.join('|')));

    // As the checks below show, false puts Qt's Polish texts in force (Cancel reads "Anuluj") and
    // true puts the English ones back.
    followInterfaceLanguage(false);
    QCOMPARE(cancelButtonText(), QStringLiteral("Anuluj"));
    const QStringList polish = contextMenuTexts();
    QVERIFY2(polish.join(' ').contains(QStringLiteral("Wklej")), qPrintable(polish.join('|')));
    // Twice changes nothing more; English takes Qt's own texts back.
    followInterfaceLanguage(false);
    QCOMPARE(cancelButtonText(), QStringLiteral("Anuluj"));
    followInterfaceLanguage(true);
    QCOMPARE(cancelButtonText(), QStringLiteral("Cancel"));
    // The whole English list must come back, not only "Paste".
    QCOMPARE(contextMenuTexts(), english);
}

void DesktopHabitsTest::taskFileDialogsStartAtHomeThenWhereTheLastFileWas()
{
    // Started from somewhere else than home, as scripts/run.sh does from the
    // checkout.
    QTemporaryDir home;
    QTemporaryDir startedFrom;
    // HOME and the current directory point at two different empty folders. A dialog that opened at
    // the current directory would show startedFrom, and the home comparisons would fail.
    qputenv("HOME", QFile::encodeName(home.path()));
    QVERIFY(QDir::setCurrent(startedFrom.path()));
    QVERIFY(QDir(home.path()).mkdir(QStringLiteral("zadania")));
    const QString elsewhere = home.filePath(QStringLiteral("zadania"));

    QString shownFolder;
    // answer prepares the next modal window: it records the folder the file dialog shows, then
    // cancels on an empty choice or accepts the given file. accept() is called through QDialog,
    // where it is public.
    const auto answer = [&shownFolder](const QString& chosen) {
        test::whenModal([&shownFolder, chosen](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            shownFolder = dialog->directory().absolutePath();
            if (chosen.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(chosen);
            static_cast<QDialog*>(dialog)->accept();
        });
    };

    // A cancelled open returns an empty string, and its dialog started at home.
    answer(QString());
    QCOMPARE(
        chooseTaskFileToOpen(nullptr, QStringLiteral("Otwórz plik ..."), QStringLiteral("Zadania")),
        QString());
    QCOMPARE(shownFolder, QDir(home.path()).absolutePath());

    // Nothing has been chosen yet, so the save dialog also starts at home. It returns the full
    // path that was picked.
    answer(elsewhere + QStringLiteral("/Moje.ptk"));
    QCOMPARE(chooseTaskFileToSave(nullptr, QStringLiteral("Zapisz ..."), QStringLiteral("Zadania")),
             elsewhere + QStringLiteral("/Moje.ptk"));
    QCOMPARE(shownFolder, QDir(home.path()).absolutePath());

    // After the save, the open dialog starts in the saved file's folder, so open and save share
    // the remembered place.
    answer(QString());
    chooseTaskFileToOpen(nullptr, QStringLiteral("Otwórz plik ..."), QStringLiteral("Zadania"));
    QCOMPARE(shownFolder, elsewhere);
}

QTEST_MAIN(DesktopHabitsTest)
#include "DesktopHabitsTest.moc"
