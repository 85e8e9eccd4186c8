#pragma once

#include <QObject>

class QTimer;
class QWidget;

namespace plumtick {

// The editor's two blinks: the clock below it after a save, the removal tick
// box when the delete button is pressed without it. On, off, on, off, on,
// and on to stay; the two share one count.
class EditorBlinks : public QObject {
    Q_OBJECT
public:
    EditorBlinks(QObject* parent, QWidget* clock, QWidget* deleteTick);

    void blinkClock();
    void blinkTick();
    // A blink under way ends as it would have, with the blinking control on.
    void finish();

private:
    void step(QTimer* timer, QWidget* blinking);

    QWidget* m_clock;
    QWidget* m_deleteTick;
    QTimer* m_clockTimer;
    QTimer* m_tickTimer;
    int m_count = 0;
};

} // namespace plumtick
