// The shell of the main window: showing and hiding it, quitting, its command
// keys, and following the store after the timers' work.

#include "BringToFront.h"
#include "ErrorGuard.h"
#include "MainMenuBar.h"
#include "MainWindow.h"
#include "SlotEditorPanel.h"
#include "TaskCommands.h"
#include "TrayIcon.h"
#include "UserMessages.h"
#include "store/ValueNames.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

namespace plumtick {

void MainWindow::showAlert(Message message)
{
    m_messages->alert(message);
}

void MainWindow::showAlertText(const QString& text)
{
    m_messages->alertText(text);
}

WindowContext MainWindow::context()
{
    return WindowContext{m_store.hive,
                         m_store.key,
                         m_store.dates,
                         m_services.catalogue,
                         m_store.settings,
                         [this](Message message) { m_messages->alert(message); },
                         [this](const QString& text) { m_messages->alertText(text); },
                         this};
}

void MainWindow::showEvent(QShowEvent* event)
{
    // The window is centred on the screen by its ScreenCentring.
    QMainWindow::showEvent(event);
    // The window system shows the window again when it is restored from the
    // taskbar; what the user typed before minimising it stays.
    if (!event->spontaneous() || !hasUnsavedChanges())
        runGuarded(this, [this] { m_editor->showStored(); });
    // Activating a window shown minimised would restore it.
    if (isMinimized())
        return;
    raise();
    activateWindow();
}

// Unsaved changes are offered for saving first ("Nie" drops them and puts
// the slot back as it was stored); a save that is refused keeps
// the window open with the user's input. Without a tray the window only
// goes to the taskbar: hidden, the program would run out of the user's reach.
void MainWindow::hideToTray()
{
    runGuarded(this, [this] {
        const bool unsaved = hasUnsavedChanges();
        if (unsaved && !m_editor->settleUnsavedChanges())
            return;
        // What was dropped is no longer shown either.
        if (hasUnsavedChanges())
            m_editor->loadSlot();
        const bool tray = m_services.trayAvailable ? m_services.trayAvailable()
                                                   : QSystemTrayIcon::isSystemTrayAvailable();
        if (!unsaved && !m_store.key.exists(global::FirstStart)) {
            m_store.key.writeFlag(global::FirstStart, true);
            if (tray) {
                m_messages->balloon(
                    QString::fromStdString(m_services.catalogue(Message::FindMeHere)),
                    QSystemTrayIcon::Information, 5000);
            } else {
                showAlert(Message::RunsWithoutTray);
            }
        }
        if (!tray) {
            // Window managers minimise only a window that offers it. The
            // offer is made on the window as it stands: setting the flag
            // the usual way would take the window down and map it anew.
            if (!(windowFlags() & Qt::WindowMinimizeButtonHint)) {
                overrideWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint);
                if (QWindow* handle = windowHandle())
                    handle->setFlags(windowFlags());
            }
            showMinimized();
            return;
        }
        hide();
        // The pictures were dropped when it hid; its controls go once the
        // click or key that hid it is over.
        QTimer::singleShot(0, this, &MainWindow::releaseContents);
    });
}

// The window comes to the front also when it is open already, behind
// another program's window.
void MainWindow::openFromTray(std::optional<quint32> userTime)
{
    if (m_lockCheck())
        bringToFront(this, userTime);
}

void MainWindow::requestQuit()
{
    m_quitRequest = true;
    close();
}

// The close box only hides the window; the program ends only through
// "Zakończ" and a yes.
void MainWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (!m_quitRequest) {
        hideToTray();
        return;
    }
    m_quitRequest = false;
    if (!m_messages->ask(Message::QuitQuestion, Message::QuitWarning))
        return;
    event->accept();
    endProgram();
}

// The event loop ends at once. The application's own quit first asks every
// window to close and gives up when one stays open; this window only hides
// when it is closed, so the program could stay in the tray.
void MainWindow::endProgram()
{
    m_tray->hide();
    if (m_services.quit)
        m_services.quit();
    else
        QCoreApplication::exit(0);
}

void MainWindow::commandKey(int key)
{
    if (key == Qt::Key_F12)
        m_editor->saveIfChanged();
    else if (key == Qt::Key_F7)
        emit taskTableRequested(false);
    else if (key == Qt::Key_Escape)
        m_minimizeButton->click();
    else if (key == Qt::Key_F10)
        m_menus->openFileMenu();
}

void MainWindow::dueCheckDone()
{
    if (m_contentsBuilt)
        m_editor->followStore();
}

// A window without controls loads the slot when it is next shown.
void MainWindow::slotDeleted()
{
    if (m_contentsBuilt)
        m_editor->showStoreUnlessEdited();
}

SlotEditorPanel& MainWindow::editor()
{
    ensureContents();
    return *m_editor;
}

int MainWindow::currentSlot() const
{
    return m_contentsBuilt ? m_editor->currentSlot() : m_keptSlot;
}

bool MainWindow::hasUnsavedChanges() const
{
    return m_contentsBuilt && m_editor->hasUnsavedChanges();
}

void MainWindow::applyClockFormat()
{
    if (m_contentsBuilt)
        m_editor->applyClockFormat();
}

void MainWindow::applyEnglishLayout()
{
    if (m_contentsBuilt)
        m_editor->applyEnglishLayout();
}

void MainWindow::followLanguage()
{
    if (m_contentsBuilt)
        m_menus->followLanguage();
}

void MainWindow::setHomeAddress(const QString& address)
{
    m_homeAddress = address;
    if (m_contentsBuilt)
        m_menus->setHomeAddress(address);
}

void MainWindow::deleteAllTasks()
{
    m_commands->deleteAll();
}

void MainWindow::openArchive()
{
    m_commands->openArchive();
}

} // namespace plumtick
