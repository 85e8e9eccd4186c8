#include "KeyboardMenuBar.h"

#include <QApplication>
#include <QKeyEvent>

namespace plumtick {

KeyboardMenuBar::KeyboardMenuBar(QWidget* parent) : QMenuBar(parent)
{
    connect(this, &QMenuBar::triggered, this, &KeyboardMenuBar::giveKeyboardBack);
}

void KeyboardMenuBar::takeKeyboard(QAction* entry)
{
    QWidget* owner = QApplication::focusWidget();
    if (owner && owner != this && owner->window() == window())
        m_keyboardOwner = owner;
    setFocus(Qt::MenuBarFocusReason);
    setActiveAction(entry);
}

void KeyboardMenuBar::keyPressEvent(QKeyEvent* event)
{
    QMenuBar::keyPressEvent(event);
    // A key the bar has no use for goes no further while the bar has the
    // keyboard: not to the window, and not to the control that had it.
    event->accept();
    if (!activeAction())
        giveKeyboardBack();
}

void KeyboardMenuBar::giveKeyboardBack()
{
    if (hasFocus() && m_keyboardOwner)
        m_keyboardOwner->setFocus(Qt::MenuBarFocusReason);
    m_keyboardOwner = nullptr;
}

} // namespace plumtick
