/*
 * Blinks one of two widgets by toggling its visibility on an 80 ms timer per widget. Both timers
 * call step, which advances a single shared count: after six ticks the timer stops and the count
 * returns to zero. finish ends any running blink early, leaving its widget shown. Running both
 * blinks at once would make them advance the same count.
 */
#include "EditorBlinks.h"

#include "language/ObjectNames.h"

#include <QTimer>
#include <QWidget>
#include <utility>

namespace plumtick {

namespace {

QTimer* blinkTimer(QObject* parent, const char* name)
{
    auto* timer = new QTimer(parent);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(80);
    return timer;
}

} // namespace

EditorBlinks::EditorBlinks(QObject* parent, QWidget* clock, QWidget* deleteTick)
    : QObject(parent), m_clock(clock), m_deleteTick(deleteTick),
      m_clockTimer(blinkTimer(this, names::mainWindow::clockBlinkTimer)),
      m_tickTimer(blinkTimer(this, names::mainWindow::tickBlinkTimer))
{
    connect(m_clockTimer, &QTimer::timeout, this, [this] { step(m_clockTimer, m_clock); });
    connect(m_tickTimer, &QTimer::timeout, this, [this] { step(m_tickTimer, m_deleteTick); });
}

void EditorBlinks::blinkClock()
{
    // Restarting during a blink restarts the timer but keeps the count.
    m_clockTimer->start();
}

void EditorBlinks::blinkTick()
{
    m_tickTimer->start();
}

void EditorBlinks::finish()
{
    const std::pair<QTimer*, QWidget*> blinks[] = {{m_clockTimer, m_clock},
                                                   {m_tickTimer, m_deleteTick}};
    for (const auto& [timer, blinking] : blinks)
        if (timer->isActive()) {
            timer->stop();
            blinking->show();
        }
    m_count = 0;
}

void EditorBlinks::step(QTimer* timer, QWidget* blinking)
{
    ++m_count;
    // Traced: ticks 1, 3 and 5 show the widget, 2 and 4 hide it, and tick 6 shows it again and
    // stops the timer, which is the on-to-stay case.
    blinking->setVisible(m_count % 2 == 1 || m_count == 6);
    if (m_count >= 6) {
        m_count = 0;
        timer->stop();
    }
}

} // namespace plumtick
