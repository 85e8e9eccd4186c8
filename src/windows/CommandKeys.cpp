#include "CommandKeys.h"

#include "TypedKeys.h"
#include "store/ValueNames.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>

namespace plumtick {

namespace {

bool isCommandKey(int key)
{
    return key == Qt::Key_F7 || key == Qt::Key_F12 || key == Qt::Key_Escape || key == Qt::Key_F10;
}

// Alt+1 .. Alt+9 choose slots 1 to 9, Alt+0 slot 10; 0 for other keys.
int slotOfDigit(const QKeyEvent& event)
{
    if (event.modifiers() != Qt::AltModifier || event.key() < Qt::Key_0 || event.key() > Qt::Key_9)
        return 0;
    return event.key() == Qt::Key_0 ? SlotCount : event.key() - Qt::Key_0;
}

} // namespace

CommandKeys::CommandKeys(QMainWindow* window, std::function<bool()> active)
    : QObject(window), m_window(window), m_active(std::move(active))
{
    qApp->installEventFilter(this);
}

bool CommandKeys::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type == QEvent::WindowDeactivate && watched == m_window) {
        m_keysDown.clear();
        m_altOfChoice = false;
    }
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && m_active())
        return key(watched, static_cast<QKeyEvent*>(event));
    return false;
}

bool CommandKeys::key(QObject* watched, QKeyEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != m_window)
        return false;
    const bool press = event->type() == QEvent::KeyPress;
    const int key = event->key();
    const qint64 identity = keyIdentity(*event);
    // The menu bar, reached with Alt or F10, walks with its own keys: Esc
    // there only leaves it, and its release, unrecorded, does nothing more.
    if (widget == m_window->menuWidget() && press)
        return false;
    if (const int slot = slotOfDigit(*event)) {
        if (press && !event->isAutoRepeat()) {
            m_altOfChoice = true;
            emit slotChosen(slot);
        }
        return true;
    }
    // Nor the box with the focus, which would take it for a key typed there
    // and hold the slot under edit, nor the menu bar, which would take it
    // for Alt alone, gets the release of the Alt that chose a slot.
    if (key == Qt::Key_Alt && !press && m_altOfChoice) {
        m_altOfChoice = false;
        return true;
    }
    if (press && key != Qt::Key_Alt)
        m_altOfChoice = false;
    if (press) {
        m_keysDown.insert(identity);
    } else if (!m_keysDown.contains(identity)) {
        return isCommandKey(key);
    } else if (!event->isAutoRepeat()) {
        m_keysDown.erase(identity);
    }
    if (isCommandKey(key)) {
        if (!press && !event->isAutoRepeat())
            emit command(key);
        return true;
    }
    // The controls take the rest.
    return false;
}

} // namespace plumtick
