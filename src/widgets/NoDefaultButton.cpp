/*
 * Takes the default and auto-default roles from every push button a dialog holds when it is
 * called. One filter, owned by the dialog, is installed on each of these buttons; it turns a bare
 * Enter or keypad Enter on the watched button into a click of that button and consumes the key.
 */
#include "NoDefaultButton.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace plumtick {

namespace {

// Enter on a focused button presses it, as the space bar does.
class EnterPressesFocusedButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // Enter with Ctrl, Shift or Alt is left to the button and the dialog as usual.
        if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier)
            return false;
        // The filter is installed only on push buttons, so the watched object is always one.
        static_cast<QPushButton*>(watched)->click();
        return true;
    }
};

} // namespace

void keepWithoutDefaultButton(QDialog* dialog)
{
    // The dialog owns the filter, so it is deleted together with the dialog.
    auto* enter = new EnterPressesFocusedButton(dialog);
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        button->setDefault(false);
        button->setAutoDefault(false);
        button->installEventFilter(enter);
    }
}

} // namespace plumtick
