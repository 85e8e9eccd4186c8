// The shell of the main window: showing and hiding it, quitting, the events
// it sees first (its keys are in MainWindowKeys.cpp), the timers, the menu
// commands and talking to the user.

#include "AlertBox.h"
#include "Desktop.h"
#include "ErrorGuard.h"
#include "Look.h"
#include "MainWindow.h"
#include "NoteWindow.h"
#include "QuestionBox.h"
#include "engine/Archive.h"
#include "engine/ReminderEngine.h"
#include "language/ObjectNames.h"
#include "platform/Paths.h"
#include "store/Slots.h"
#include "store/ValueNames.h"
#include "taskfile/TaskFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QWindow>
#include <iostream>

namespace plumtick {

void MainWindow::showAlert(Message message)
{
    showAlertText(QString::fromStdString(m_services.catalogue(message)));
}

// Until the alert box exists (a first start shows this window early) there
// is no one to tell.
void MainWindow::showAlertText(const QString& text)
{
    if (m_alert)
        m_alert->showAlert(text);
}

// A notice from the background: on standard error at once, and to the user at
// the tray icon, or in the alert box where there is no tray, once the work
// that raised it is done.
void MainWindow::showNotice(const QString& text)
{
    std::cerr << "plumtick: " << text.toStdString() << std::endl;
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            if (m_trayAdded) {
                systemTrayIcon->showMessage(QStringLiteral("Plumtick"), text,
                                            QSystemTrayIcon::Warning, 10000);
                emit balloonShown(QStringLiteral("Plumtick"), text);
            } else {
                showAlertText(text);
            }
        },
        Qt::QueuedConnection);
}

WindowContext MainWindow::context()
{
    return WindowContext{m_hive,
                         m_key,
                         m_dates,
                         m_services.catalogue,
                         m_settings,
                         [this](Message message) { showAlert(message); },
                         [this](const QString& text) { showAlertText(text); },
                         this};
}

bool MainWindow::ask(Message title, Message body)
{
    if (!m_question)
        return false;
    return m_question->ask(QStringLiteral("Plumtick"),
                           QString::fromStdString(m_services.catalogue(title)),
                           QString::fromStdString(m_services.catalogue(body)));
}

void MainWindow::showEvent(QShowEvent* event)
{
    // The window is centred on the screen by its ScreenCentring.
    QMainWindow::showEvent(event);
    // The window system shows the window again when it is restored from the
    // taskbar; what the user typed before minimising it stays.
    if (!event->spontaneous() || !hasUnsavedChanges()) {
        runGuarded(this, [this] {
            loadSlot();
            paintSelectors(currentSlot());
        });
    }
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
        if (!settleUnsavedChanges())
            return;
        // What was dropped is no longer shown either.
        if (hasUnsavedChanges())
            loadSlot();
        const bool tray = m_services.trayAvailable ? m_services.trayAvailable()
                                                   : QSystemTrayIcon::isSystemTrayAvailable();
        if (!unsaved && !m_key.exists(global::FirstStart)) {
            m_key.writeFlag(global::FirstStart, true);
            if (tray) {
                const QString text =
                    QString::fromStdString(m_services.catalogue(Message::FindMeHere));
                systemTrayIcon->showMessage(QStringLiteral("Plumtick"), text,
                                            QSystemTrayIcon::Information, 5000);
                emit balloonShown(QStringLiteral("Plumtick"), text);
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
    if (!ask(Message::QuitQuestion, Message::QuitWarning))
        return;
    event->accept();
    endProgram();
}

// The event loop ends at once. The application's own quit first asks every
// window to close and gives up when one stays open; this window only hides
// when it is closed, so the program could stay in the tray.
void MainWindow::endProgram()
{
    systemTrayIcon->hide();
    if (m_services.quit)
        m_services.quit();
    else
        QCoreApplication::exit(0);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type == QEvent::WindowDeactivate && watched == this)
        m_keysDown.clear();
    // Without its controls the window has never been shown.
    if (!m_contentsBuilt)
        return QMainWindow::eventFilter(watched, event);
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease)
        return filterKey(watched, static_cast<QKeyEvent*>(event)) ||
               QMainWindow::eventFilter(watched, event);
    if (type == QEvent::FocusOut &&
        (watched == hourBox || watched == minuteBox || watched == hourBox->lineEdit() ||
         watched == minuteBox->lineEdit())) {
        m_leavingBox = true;
        QMetaObject::invokeMethod(
            this, [this] { m_leavingBox = false; }, Qt::QueuedConnection);
    }
    // Only keys pressed since the box has the focus can be typed there.
    if (type == QEvent::FocusIn)
        if (const QObject* box = editorBox(watched))
            m_boxKeysDown[box].clear();
    if (type == QEvent::FocusIn || type == QEvent::FocusOut)
        for (int i = 0; i < SlotCount; ++i)
            if (watched == selectors[i])
                selectorFocus(i, static_cast<QFocusEvent*>(event));
    // Mouse-up actions run for every button; the left one's come with the
    // click, which also ticks the box.
    if (type == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) {
        if (watched == weekdaysButton)
            markChanged();
        for (auto* day : dayBoxes)
            if (watched == day) {
                weekdaysButton->setChecked(true);
                markChanged();
            }
    }
    if (type == QEvent::MouseButtonRelease &&
        (watched == hourBox || watched == minuteBox || watched == hourBox->lineEdit() ||
         watched == minuteBox->lineEdit())) {
        markChanged();
        return false;
    }
    for (int i = 0; i < SlotCount; ++i) {
        if (watched != selectors[i])
            continue;
        if (type == QEvent::MouseButtonRelease)
            selectorClicked(i + 1);
        else if (type == QEvent::MouseMove || type == QEvent::Enter)
            hoverSelector(i + 1);
        else if (type == QEvent::Leave)
            leaveSelectors();
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::handleKey(int key)
{
    if (key == Qt::Key_F12 && saveButton->isEnabled())
        saveButton->click();
    else if (key == Qt::Key_F7)
        emit taskTableRequested(false);
    else if (key == Qt::Key_Escape)
        minimizeButton->click();
    else if (key == Qt::Key_F10)
        menuBar()->setActiveAction(fileMenu->menuAction());
}

void MainWindow::dueCheckTick()
{
    if (m_engine && m_engine->dueCheckTick())
        noteSlotDeleted();
    followStoredSlot();
}

// Another process (plumtickctl) may change the slots at any time; the editor
// follows at the due check. A slot shown without unsaved changes is loaded
// again; an edit in progress is kept, and its save then replaces the slot
// whole.
void MainWindow::followStoredSlot()
{
    if (!m_contentsBuilt)
        return;
    runGuarded(this, [this] {
        if (shownValues(m_key, currentSlot()) != m_shownSlot) {
            if (hasUnsavedChanges()) {
                m_changedElsewhere = true;
            } else if (isVisible()) {
                loadSlot();
                paintSelectors(currentSlot());
            }
        }
        if (isVisible() && armedSlots(m_key) != m_paintedArmed)
            paintSelectors(currentSlot());
    });
}

void MainWindow::countdownTick()
{
    runGuarded(this, [this] {
        if (m_engine->countdownTick())
            noteSlotDeleted();
    });
}

void MainWindow::noteSlotDeleted()
{
    // A window without controls loads the slot when it is next shown.
    if (!m_contentsBuilt)
        return;
    runGuarded(this, [this] {
        if (!hasUnsavedChanges())
            loadSlot();
        paintSelectors(currentSlot());
    });
}

void MainWindow::deleteAllTasks()
{
    if (!ask(Message::DeleteAllTitle, Message::DeleteAllQuestion))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    runGuarded(this, [this] {
        deleteAllSlots(m_key);
        loadSlot();
        paintSelectors(currentSlot());
    });
    look::restoreStartupCursor();
}

// The archive stays in its own encoding for the tools that read it; the user
// is shown a UTF-8 copy, made again each time. Where nothing can show it, the
// user learns where the archive is.
void MainWindow::openArchive()
{
    const auto file = m_dataFolder / ArchiveFileName;
    const ReadableArchive readable =
        makeReadableArchive(file, cacheFolder().value_or(std::filesystem::path()));
    if (readable.outcome == ReadableArchive::Outcome::NoArchive) {
        showAlert(Message::NoArchiveFile);
        return;
    }
    if (readable.outcome == ReadableArchive::Outcome::Made &&
        m_services.desktop.openFile(QString::fromStdString(readable.copy.string())))
        return;
    showAlertText(
        QString::fromStdString(m_services.catalogue(Message::CannotShowArchive) + file.string()));
}

void MainWindow::exportTasks()
{
    const bool english = m_services.catalogue.isEnglish();
    const QString path = m_services.chooseSaveFile(
        this, english ? QStringLiteral("Save ...") : QStringLiteral("Zapisz ..."),
        english ? QStringLiteral("Tasks") : QStringLiteral("Zadania"));
    if (path.isEmpty())
        return;
    if (!m_taskFile)
        m_taskFile = std::make_unique<TaskFile>();
    if (!m_taskFile->exportTo(path.toStdString(), m_key))
        showAlert(Message::CannotSaveFile);
}

void MainWindow::importTasks()
{
    const bool english = m_services.catalogue.isEnglish();
    const QString path = m_services.chooseOpenFile(
        this, english ? QStringLiteral("Open file ...") : QStringLiteral("Otwórz plik ..."),
        english ? QStringLiteral("Tasks") : QStringLiteral("Zadania"));
    if (path.isEmpty())
        return;
    if (!m_taskFile)
        m_taskFile = std::make_unique<TaskFile>();
    if (!m_taskFile->read(path.toStdString())) {
        showAlert(Message::CannotOpenTaskFile);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    runGuarded(this, [this] {
        const MergeResult result = m_taskFile->merge(m_key, *m_alert, m_services.catalogue);
        if (result.outcome != MergeResult::Outcome::NoRoom) {
            loadSlot();
            paintSelectors(currentSlot());
        }
    });
    look::restoreStartupCursor();
}

} // namespace plumtick
