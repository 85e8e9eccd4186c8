#pragma once

#include <QObject>
#include <memory>

class QTimer;
class QWidget;

namespace plumtick {

class NoteWindow;
class QtTicker;
class ReminderEngine;
class Ticker;

// The timers that drive the reminders and the engine they drive: the due
// check every 20 s from a minute after start-up, and the one-second ticks of
// a shutdown countdown.
class ReminderTimers : public QObject {
    Q_OBJECT
public:
    // window: the main window, which boxes raised by a tick belong to.
    explicit ReminderTimers(QWidget* window);
    ~ReminderTimers() override;

    // The countdown's timer as the engine sees it.
    Ticker& countdownTicker();
    // Starts driving the engine, which shows its reminders in note.
    void drive(std::unique_ptr<ReminderEngine> engine, NoteWindow& note);
    ReminderEngine* engine() const { return m_engine.get(); }

signals:
    // The engine deleted a slot (a one-time reminder that fired, a
    // countdown that ran out).
    void slotDeleted();
    // A due check is over.
    void dueCheckDone();

private:
    void dueCheckTick();
    void countdownTick();

    QWidget* m_window;
    QTimer* m_dueTimer = nullptr;
    QTimer* m_minuteTimer = nullptr;
    QTimer* m_countdownTimer = nullptr;
    std::unique_ptr<QtTicker> m_countdownTicker;
    std::unique_ptr<ReminderEngine> m_engine;
};

} // namespace plumtick
