#pragma once

#include <QMenuBar>
#include <QPointer>

namespace plumtick {

// A menu bar that F10 (or any key its window chooses) hands the keyboard to,
// as Alt does: it holds the keyboard while it is walked, also over an entry
// with no menu of its own, where the menu that was open closes and the
// arrows would otherwise go back to the control that had them. Esc, a
// command chosen or a click elsewhere gives the keyboard back.
class KeyboardMenuBar : public QMenuBar {
    Q_OBJECT
public:
    explicit KeyboardMenuBar(QWidget* parent);

    // Highlights the entry (opening its menu, if it has one) and takes the
    // keyboard from the control that has it in this window.
    void takeKeyboard(QAction* entry);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void giveKeyboardBack();

    QPointer<QWidget> m_keyboardOwner;
};

} // namespace plumtick
