/*
 * Fills a MainControls record by looking up each of the main window's controls, timers and actions
 * by object name, with the names taken from names::mainWindow. Widgets and the two blink timers
 * are searched under the central widget, the other three timers under the window itself, menu
 * objects under the menu widget, and the tray action under the tray icon's context menu. Anything
 * the window lacks leaves its pointer null instead of failing, so a test must check a pointer
 * before using it. Each call does every lookup afresh and returns the record by value, so only a
 * later call sees controls made after it.
 */
#include "MainControls.h"

#include "MainWindow.h"
#include "Picture.h"
#include "PictureButton.h"
#include "language/ObjectNames.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSystemTrayIcon>
#include <QTimer>

namespace plumtick::test {

namespace {

// Controls are looked for in the window's client area and menu bar only:
// the boxes and dialogs that belong to the window have names of their own
// that might repeat one of these.
template <class T> T* find(const QObject* within, const char* name)
{
    // findChild searches every descendant by object name and returns the first match; a null root,
    // such as a window with no central widget yet, gives null.
    return within ? within->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

} // namespace

MainControls controlsOf(const MainWindow& main)
{
    using namespace names::mainWindow;
    MainControls c;
    // Either widget may be null before the window has built it, and every lookup under it then
    // gives null.
    const QWidget* client = main.centralWidget();
    const QWidget* menus = main.menuWidget();
    c.windowPicture = find<Picture>(client, windowPicture);
    c.editorPanel = find<QFrame>(client, editorPanel);
    c.editorPicture = find<Picture>(client, editorPicture);
    c.headerPanel = find<QFrame>(client, headerPanel);
    c.timeOfLabel = find<QLabel>(client, timeOfLabel);
    c.reminderLabel = find<QLabel>(client, reminderLabel);
    c.hourBox = find<QComboBox>(client, hourBox);
    c.minuteBox = find<QComboBox>(client, minuteBox);
    c.startDateLink = find<PictureButton>(client, startDateLink);
    c.amButton = find<QRadioButton>(client, amButton);
    c.pmButton = find<QRadioButton>(client, pmButton);
    // One index names both a selector and its holder, and the loop runs over all ten selectors.
    for (std::size_t i = 0; i < c.selectors.size(); ++i) {
        c.holders[i] = find<QFrame>(client, selectorHolders[i]);
        c.selectors[i] = find<QFrame>(client, selectors[i]);
    }
    c.slotSlider = find<QSlider>(client, slotSlider);
    c.memoPicture = find<Picture>(client, memoPicture);
    c.messageBox = find<QPlainTextEdit>(client, messageBox);
    c.onceButton = find<QRadioButton>(client, onceButton);
    c.everyDayButton = find<QRadioButton>(client, everyDayButton);
    c.weekdaysButton = find<QRadioButton>(client, weekdaysButton);
    for (std::size_t i = 0; i < c.dayBoxes.size(); ++i)
        c.dayBoxes[i] = find<QCheckBox>(client, dayBoxes[i]);
    c.shutdownOffButton = find<PictureButton>(client, shutdownOffButton);
    c.shutdownOnButton = find<PictureButton>(client, shutdownOnButton);
    c.deleteButton = find<PictureButton>(client, deleteButton);
    c.deleteTick = find<QCheckBox>(client, deleteTick);
    c.runProgramLink = find<PictureButton>(client, runProgramLink);
    c.saveButton = find<QPushButton>(client, saveButton);
    c.clockPicture = find<Picture>(client, clockPicture);
    c.minimizeButton = find<QPushButton>(client, minimizeButton);

    // These three timers are looked for under the window itself, while the two blink timers below
    // are looked for under the client area.
    c.dueTimer = find<QTimer>(&main, dueTimer);
    c.minuteTimer = find<QTimer>(&main, minuteTimer);
    c.countdownTimer = find<QTimer>(&main, countdownTimer);
    c.clockBlinkTimer = find<QTimer>(client, clockBlinkTimer);
    c.tickBlinkTimer = find<QTimer>(client, tickBlinkTimer);

    // Without a tray icon the tray action stays null, and a tray with no context menu also gives
    // null.
    if (const QSystemTrayIcon* tray = main.trayIcon())
        c.trayOpenAction = find<QAction>(tray->contextMenu(), trayOpenAction);
    c.fileMenu = find<QMenu>(menus, fileMenu);
    c.newTaskAction = find<QAction>(menus, newTaskAction);
    c.exportAction = find<QAction>(menus, exportAction);
    c.importAction = find<QAction>(menus, importAction);
    c.quitAction = find<QAction>(menus, quitAction);
    c.taskTableAction = find<QAction>(menus, taskTableAction);
    c.optionsAction = find<QAction>(menus, optionsAction);
    c.archiveAction = find<QAction>(menus, archiveAction);
    c.polishAction = find<QAction>(menus, polishAction);
    c.englishAction = find<QAction>(menus, englishAction);
    c.deleteAllAction = find<QAction>(menus, deleteAllAction);
    c.aboutAction = find<QAction>(menus, aboutAction);
    c.donateAction = find<QAction>(menus, donateAction);
    c.homePageAction = find<QAction>(menus, homePageAction);
    return c;
}

} // namespace plumtick::test
