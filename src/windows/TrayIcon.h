#pragma once

#include <QObject>
#include <QString>
#include <QSystemTrayIcon>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace plumtick {

// The program's icon in the tray and its menu: the way back to the main
// window, to the task table and to the program's end while the window is
// hidden, and, while a note is shown, to closing or postponing it.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    static constexpr int Attempts = 6;
    static constexpr int AttemptWaitMs = 2000;

    // window: the main window, which the menu belongs to.
    explicit TrayIcon(QWidget* window);

    // Up to six attempts, each after the pause wait makes: a tray host that
    // starts together with the session may not be there yet. Qt adds the
    // icon again by itself whenever a tray host appears later.
    void add(const std::function<void(int ms)>& wait);
    bool added() const { return m_added; }
    QSystemTrayIcon* icon() const { return m_icon; }
    void showMessage(const QString& title, const QString& text, QSystemTrayIcon::MessageIcon kind,
                     int ms);
    void hide();
    // The note's entries come and go with it; postpone is the note's
    // postpone menu, or null when the note offers none.
    void showNoteEntries(bool shown, QMenu* postpone);

signals:
    void openRequested();
    void taskTableRequested();
    void aboutRequested();
    void quitRequested();
    void closeNoteRequested();

private:
    QSystemTrayIcon* m_icon = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_openAction = nullptr;
    QAction* m_closeNoteAction = nullptr;
    QAction* m_postponeNoteAction = nullptr;
    QAction* m_noteSeparator = nullptr;
    bool m_added = false;
};

} // namespace plumtick
