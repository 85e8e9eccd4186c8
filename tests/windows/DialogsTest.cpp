// Every dialog of the program: which window a box belongs to, and which
// button, if any, Enter presses.

#include "AboutDialog.h"
#include "OptionsDialog.h"
#include "PasswordBox.h"
#include "PasswordPrompt.h"
#include "ProgramWindows.h"
#include "TaskTableWindow.h"
#include "WebLinks.h"
#include "WindowTestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QWindow>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

using namespace plumtick;
using test::WindowRig;

class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { test::failOnUnexpectedWarnings(); }
    void aBoxStaysWithTheWindowThatOpenedIt_data();
    void aBoxStaysWithTheWindowThatOpenedIt();
    void noButtonIsDefaultUnlessItHasTheFocus_data();
    void noButtonIsDefaultUnlessItHasTheFocus();
    void enterInTheOptionsWindowPressesOnlyAFocusedButton();
};

void DialogsTest::aBoxStaysWithTheWindowThatOpenedIt_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("options window, the password saved") << "options";
    QTest::newRow("task table, nothing to print") << "table";
}

// A box belongs to the window it was opened from (the window manager keeps
// it above that window, and gives it the keyboard when that window is
// clicked), modal to it, and goes back to the main window when it closes.
void DialogsTest::aBoxStaysWithTheWindowThatOpenedIt()
{
    QFETCH(QString, window);
    WindowRig rig;
    rig.start();
    // An archive to open, should a click get through to its button.
    std::filesystem::create_directories(rig.dataFolder());
    std::ofstream(rig.dataFolder() / "Log.txt") << "archive\n";
    std::unique_ptr<QWidget> opener;
    std::function<void()> openBox;
    std::function<bool()> clickedThrough;
    if (window == QLatin1String("options")) {
        auto* options = new OptionsDialog(rig.main->context());
        connectOptions(*options, *rig.main);
        opener.reset(options);
        QTest::mouseClick(options->lockTick, Qt::LeftButton);
        options->passwordBox->setPassword(QStringLiteral("tajne"));
        options->repeatBox->setPassword(QStringLiteral("tajne"));
        openBox = [options] { QTest::mouseClick(options->savePasswordButton, Qt::LeftButton); };
        clickedThrough = [options, &rig] {
            QTest::mouseClick(options->windowHandle(), Qt::LeftButton, {},
                              options->archiveButton->geometry().center());
            return !rig.desktop.openedFiles.isEmpty();
        };
    } else {
        // No slot is set: the report is empty.
        auto* table = new TaskTableWindow(rig.main->context());
        connectTaskTable(*table, *rig.main);
        opener.reset(table);
        openBox = [table] { table->printAction->trigger(); };
        // A click on the third row would choose it.
        clickedThrough = [table] {
            QWidget* viewport = table->taskGrid->viewport();
            const QRect cell = table->taskGrid->visualItemRect(table->taskGrid->item(2, 0));
            QTest::mouseClick(table->windowHandle(), Qt::LeftButton, {},
                              viewport->mapTo(table, cell.center()));
            return table->taskGrid->currentRow() == 2;
        };
    }
    opener->show();
    opener->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(opener.get()));

    QWindow* owner = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    bool openerBlocked = false;
    test::whenModal([&](QWidget* box) {
        owner = box->windowHandle()->transientParent();
        modality = box->windowModality();
        // A click as the window system delivers it does not reach the
        // window under the box.
        openerBlocked = !clickedThrough() && box->isVisible();
        box->close();
    });
    openBox();

    QCOMPARE(owner, opener->windowHandle());
    QCOMPARE(modality, Qt::WindowModal);
    QVERIFY(openerBlocked);
    QCOMPARE(rig.alert->parentWidget(), rig.main.get());
    QVERIFY(opener->isVisible());
}

void DialogsTest::noButtonIsDefaultUnlessItHasTheFocus_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("alert box") << "alert";
    QTest::newRow("question box") << "question";
    QTest::newRow("options window") << "options";
    QTest::newRow("About") << "about";
    QTest::newRow("lock prompt") << "prompt";
}

// Qt makes the first button of a dialog its default when it first shows:
// Enter anywhere in it would press that button.
void DialogsTest::noButtonIsDefaultUnlessItHasTheFocus()
{
    QFETCH(QString, dialog);
    WindowRig rig;
    rig.start();
    test::RecordingDesktop desktop;
    WebLinks links(rig.catalogue, desktop);
    std::unique_ptr<QDialog> owned;
    QDialog* shown = nullptr;
    if (dialog == QLatin1String("alert")) {
        shown = rig.alert.get();
    } else if (dialog == QLatin1String("question")) {
        shown = rig.question.get();
    } else if (dialog == QLatin1String("options")) {
        auto options = std::make_unique<OptionsDialog>(rig.main->context());
        connectOptions(*options, *rig.main);
        owned = std::move(options);
    } else if (dialog == QLatin1String("about")) {
        auto about = std::make_unique<AboutDialog>(rig.catalogue);
        connectAbout(*about, links);
        owned = std::move(about);
    } else {
        owned = std::make_unique<PasswordPrompt>(rig.main->hive());
    }
    if (owned)
        shown = owned.get();

    QStringList defaults;
    bool looked = false;
    test::whenModal([&](QWidget* modal) {
        // Looked at as the user meets it, once it is the active window: on a
        // busy machine a box is shown well before it is made active.
        looked = QTest::qWaitForWindowActive(modal);
        for (auto* button : modal->findChildren<QPushButton*>())
            if (button->isDefault() && !button->hasFocus())
                defaults << button->objectName();
        modal->close();
    });
    if (dialog == QLatin1String("alert"))
        rig.alert->showAlert(QStringLiteral("Hasło zapisano !"));
    else if (dialog == QLatin1String("question"))
        rig.question->ask(QStringLiteral("Plumtick"), QStringLiteral("?"), QStringLiteral("?"));
    else
        shown->exec();

    QVERIFY(looked);
    QCOMPARE(defaults, QStringList());
}

void DialogsTest::enterInTheOptionsWindowPressesOnlyAFocusedButton()
{
    WindowRig rig;
    rig.start();
    OptionsDialog options(rig.main->context());
    connectOptions(options, *rig.main);
    options.show();
    QVERIFY(QTest::qWaitForWindowExposed(&options));

    for (QWidget* box : {static_cast<QWidget*>(options.archiveTick),
                         static_cast<QWidget*>(options.noteSpeedSlider)}) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Nothing was opened: no archive, no message that it is missing.
    QCOMPARE(rig.modals.alerts, QStringList());
    QCOMPARE(rig.desktop.openedFiles, QStringList());

    options.archiveButton->setFocus();
    QTest::keyClick(options.archiveButton, Qt::Key_Return);
    QTRY_COMPARE(rig.modals.alerts,
                 QStringList{QString::fromStdString(rig.catalogue(Message::NoArchiveFile))});
}

QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
