// The shell of the main window: showing and hiding it, quitting, the keys it
// sees first, the timers, the menu commands and talking to the user.

#include "AlertUnit.h"
#include "AskAlertUnit.h"
#include "Desktop.h"
#include "ErrorGuard.h"
#include "FreeMemory.h"
#include "Look.h"
#include "MainUnit.h"
#include "WiadomoscUnit.h"
#include "engine/Archive.h"
#include "engine/ReminderEngine.h"
#include "platform/Paths.h"
#include "store/Slots.h"
#include "store/ValueNames.h"
#include "taskfile/TransferImage.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>

namespace plumtick {

namespace {

// "Unable to show the archive ...", followed by the archive's path.
constexpr int MsgCannotShowArchive = 46;

bool isCommandKey(int key)
{
    return key == Qt::Key_F7 || key == Qt::Key_F12 || key == Qt::Key_Escape;
}

// The physical key where the platform tells it, so that a press and its
// release match even when the modifiers changed in between.
qint64 keyIdentity(const QKeyEvent& event)
{
    if (const quint32 code = event.nativeScanCode())
        return -qint64(code);
    return event.key();
}

} // namespace

void TMainForm::showAlert(int message)
{
    showAlertText(QString::fromStdString(m_services.catalogue(message)));
}

// Until the alert box exists (a first start shows this window early) there
// is no one to tell.
void TMainForm::showAlertText(const QString& text)
{
    if (m_alert)
        m_alert->showAlert(text);
}

bool TMainForm::ask(int titleMessage, int bodyMessage)
{
    if (!m_question)
        return false;
    return m_question->ask(QStringLiteral("Plumtick"),
                           QString::fromStdString(m_services.catalogue(titleMessage)),
                           QString::fromStdString(m_services.catalogue(bodyMessage)));
}

void TMainForm::showEvent(QShowEvent* event)
{
    // The window is centred on the screen by its ScreenCentring.
    QMainWindow::showEvent(event);
    runGuarded(this, [this] {
        loadSlot();
        paintSelectors(currentSlot());
    });
    raise();
    activateWindow();
}

// Unsaved changes are offered for saving first; a save that is refused keeps
// the window open with the user's input.
void TMainForm::hideToTray()
{
    runGuarded(this, [this] {
        const bool unsaved = hasUnsavedChanges();
        if (unsaved && ask(10, 11) && !saveSlot())
            return;
        if (!unsaved && !m_key.exists(global::PierwszeUruchomienie)) {
            m_key.writeFlag(global::PierwszeUruchomienie, true);
            const QString text = QString::fromStdString(m_services.catalogue(12));
            TrayIcon1->showMessage(QStringLiteral("Plumtick"), text, QSystemTrayIcon::Information,
                                   5000);
            emit balloonShown(QStringLiteral("Plumtick"), text);
        }
        hide();
        // The window's pictures are dropped when it hides.
        returnFreeMemory();
    });
}

void TMainForm::requestQuit()
{
    m_quitRequest = true;
    close();
}

// The close box only hides the window; the program ends only through
// "Zakończ" and a yes.
void TMainForm::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (!m_quitRequest) {
        hideToTray();
        return;
    }
    m_quitRequest = false;
    if (!ask(20, 21))
        return;
    event->accept();
    endProgram();
}

// The event loop ends at once. The application's own quit first asks every
// window to close and gives up when one stays open; this window only hides
// when it is closed, so the program could stay in the tray.
void TMainForm::endProgram()
{
    TrayIcon1->hide();
    if (m_services.quit)
        m_services.quit();
    else
        QCoreApplication::exit(0);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type == QEvent::WindowDeactivate && watched == this)
        m_keysDown.clear();
    // Without its controls the window has never been shown.
    if (!m_contentsBuilt)
        return QMainWindow::eventFilter(watched, event);
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != this)
            return QMainWindow::eventFilter(watched, event);
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        const int key = keyEvent->key();
        const qint64 identity = keyIdentity(*keyEvent);
        // A release whose press went to another window (Return or Esc that
        // closed a dialog) belongs to that window.
        if (type == QEvent::KeyPress) {
            m_keysDown.insert(identity);
        } else if (!m_keysDown.contains(identity)) {
            return isCommandKey(key) || QMainWindow::eventFilter(watched, event);
        } else if (!keyEvent->isAutoRepeat()) {
            m_keysDown.erase(identity);
        }
        // The window sees F7, F12 and Esc before any of its controls.
        if (isCommandKey(key)) {
            if (type == QEvent::KeyRelease && !keyEvent->isAutoRepeat())
                handleKey(key);
            return true;
        }
        // Any key released in the time boxes or the memo counts as a change.
        const bool editor = watched == Memo1 || watched == ComboBox9 || watched == ComboBox10 ||
                            watched == ComboBox9->lineEdit() || watched == ComboBox10->lineEdit();
        if (type == QEvent::KeyRelease && editor && !m_loading)
            markChanged();
        return QMainWindow::eventFilter(watched, event);
    }
    // Mouse-up actions run for every button; the left one's come with the
    // click, which also ticks the box.
    if (type == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) {
        if (watched == RadioButton2)
            markChanged();
        for (auto* day : dayBoxes)
            if (watched == day) {
                RadioButton2->setChecked(true);
                markChanged();
            }
    }
    if (type == QEvent::MouseButtonRelease &&
        (watched == ComboBox9 || watched == ComboBox10 || watched == ComboBox9->lineEdit() ||
         watched == ComboBox10->lineEdit())) {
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

void TMainForm::handleKey(int key)
{
    if (key == Qt::Key_F12 && BitBtn2->isEnabled())
        BitBtn2->click();
    else if (key == Qt::Key_F7)
        emit taskTableRequested(false);
    else if (key == Qt::Key_Escape)
        BitBtn1->click();
}

void TMainForm::dueCheckTick()
{
    if (m_engine)
        m_engine->dueCheckTick();
}

void TMainForm::countdownTick()
{
    runGuarded(this, [this] { m_engine->countdownTick(); });
}

void TMainForm::noteSlotDeleted()
{
    runGuarded(this, [this] {
        if (!hasUnsavedChanges())
            loadSlot();
        paintSelectors(currentSlot());
    });
}

void TMainForm::deleteAllTasks()
{
    if (!ask(38, 39))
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
void TMainForm::openArchive()
{
    const auto file = m_dataFolder / ArchiveFileName;
    const ReadableArchive readable =
        makeReadableArchive(file, cacheFolder().value_or(std::filesystem::path()));
    if (readable.outcome == ReadableArchive::Outcome::NoArchive) {
        showAlert(22);
        return;
    }
    if (readable.outcome == ReadableArchive::Outcome::Made &&
        m_services.desktop.openFile(QString::fromStdString(readable.copy.string())))
        return;
    showAlertText(
        QString::fromStdString(m_services.catalogue(MsgCannotShowArchive) + file.string()));
}

void TMainForm::exportTasks()
{
    const bool english = m_services.catalogue.isEnglish();
    const QString path = m_services.chooseSaveFile(
        this, english ? QStringLiteral("Save ...") : QStringLiteral("Zapisz ..."),
        english ? QStringLiteral("Tasks") : QStringLiteral("Zadania"));
    if (path.isEmpty())
        return;
    if (!m_transfer)
        m_transfer = std::make_unique<TransferImage>();
    if (!m_transfer->exportTo(path.toStdString(), m_key))
        showAlert(35);
}

void TMainForm::importTasks()
{
    const bool english = m_services.catalogue.isEnglish();
    const QString path = m_services.chooseOpenFile(
        this, english ? QStringLiteral("Open file ...") : QStringLiteral("Otwórz plik ..."),
        english ? QStringLiteral("Tasks") : QStringLiteral("Zadania"));
    if (path.isEmpty())
        return;
    if (!m_transfer)
        m_transfer = std::make_unique<TransferImage>();
    if (!m_transfer->read(path.toStdString())) {
        showAlert(37);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    runGuarded(this, [this] {
        const MergeResult result = m_transfer->merge(m_key, *m_alert, m_services.catalogue);
        if (result.outcome != MergeResult::Outcome::NoRoom) {
            loadSlot();
            paintSelectors(currentSlot());
        }
    });
    look::restoreStartupCursor();
}

} // namespace plumtick
