// The main window from the keyboard: the keys it sees before its controls
// (F7, F10, F12, Esc, and Alt with a digit for a slot).

#include "ErrorGuard.h"
#include "MainMenuBar.h"
#include "MainWindow.h"
#include "SlotEditorPanel.h"
#include "store/ValueNames.h"

#include <QKeyEvent>
#include <QMenuBar>

namespace plumtick {

namespace {

bool isCommandKey(int key)
{
    return key == Qt::Key_F7 || key == Qt::Key_F12 || key == Qt::Key_Escape || key == Qt::Key_F10;
}

// The physical key where the platform tells it, so that a press and its
// release match even when the modifiers changed in between.
qint64 keyIdentity(const QKeyEvent& event)
{
    if (const quint32 code = event.nativeScanCode())
        return -qint64(code);
    return event.key();
}

// Alt+1 .. Alt+9 choose slots 1 to 9, Alt+0 slot 10; 0 for other keys.
int slotOfDigit(const QKeyEvent& event)
{
    if (event.modifiers() != Qt::AltModifier || event.key() < Qt::Key_0 || event.key() > Qt::Key_9)
        return 0;
    return event.key() == Qt::Key_0 ? SlotCount : event.key() - Qt::Key_0;
}

} // namespace

bool MainWindow::filterKey(QObject* watched, QKeyEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return false;
    const bool press = event->type() == QEvent::KeyPress;
    const int key = event->key();
    const qint64 identity = keyIdentity(*event);
    // The menu bar, reached with Alt or F10, walks with its own keys: Esc
    // there only leaves it, and its release, unrecorded, does nothing more.
    if (widget == menuWidget() && press)
        return false;
    if (const int slot = slotOfDigit(*event)) {
        if (press && !event->isAutoRepeat())
            runGuarded(this, [&] { selectSlot(slot); });
        return true;
    }
    // A release whose press went to another window (Return or Esc that
    // closed a dialog) belongs to that window.
    if (press) {
        m_keysDown.insert(identity);
    } else if (!m_keysDown.contains(identity)) {
        return isCommandKey(key);
    } else if (!event->isAutoRepeat()) {
        m_keysDown.erase(identity);
    }
    // The window sees F7, F10, F12 and Esc before any of its controls.
    if (isCommandKey(key)) {
        if (!press && !event->isAutoRepeat())
            handleKey(key);
        return true;
    }
    // The editor's controls take the rest.
    return false;
}

} // namespace plumtick
