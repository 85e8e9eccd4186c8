#pragma once

#include <QObject>
#include <functional>
#include <set>

class QKeyEvent;
class QMainWindow;

namespace plumtick {

// The main window's command keys, seen before any of its controls: F7 (the
// task table), F10 (the menus), F12 (save), Esc (to the tray) and Alt with a
// digit (Alt+1 .. Alt+9 slots 1 to 9, Alt+0 slot 10). A command runs when
// its key is released, and only when the press came to this window too: the
// release of Return or Esc that closed a dialog belongs to that dialog.
class CommandKeys : public QObject {
    Q_OBJECT
public:
    // active: whether the window has its controls (one never shown has
    // none).
    CommandKeys(QMainWindow* window, std::function<bool()> active);

signals:
    // Qt::Key_F7, Qt::Key_F10, Qt::Key_F12 or Qt::Key_Escape.
    void command(int key);
    void slotChosen(int slot);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool key(QObject* watched, QKeyEvent* event);

    QMainWindow* m_window;
    std::function<bool()> m_active;
    // Keys whose press this window received and whose release is still to
    // come.
    std::set<qint64> m_keysDown;
    // Alt+digit chose a slot: the release of its Alt belongs to the choice.
    bool m_altOfChoice = false;
};

} // namespace plumtick
