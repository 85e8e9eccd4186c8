#include "ReminderTimers.h"

#include "ErrorGuard.h"
#include "NoteWindow.h"
#include "QtTicker.h"
#include "engine/ReminderEngine.h"
#include "language/ObjectNames.h"

#include <QTimer>
#include <QWidget>

namespace plumtick {

namespace {

QTimer* makeTimer(QObject* parent, const char* name, int interval, bool enabled)
{
    auto* timer = new QTimer(parent);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(interval);
    if (enabled)
        timer->start();
    return timer;
}

} // namespace

ReminderTimers::ReminderTimers(QWidget* window) : QObject(window), m_window(window)
{
    m_dueTimer = makeTimer(this, names::mainWindow::dueTimer, 20000, false);
    m_minuteTimer = makeTimer(this, names::mainWindow::minuteTimer, 60000, true);
    m_countdownTimer = makeTimer(this, names::mainWindow::countdownTimer, 1000, false);
    m_countdownTicker = std::make_unique<QtTicker>(m_countdownTimer);
    // The first due check comes a minute after start-up and 20 s later; from
    // then on every 20 s.
    connect(m_minuteTimer, &QTimer::timeout, this, [this] {
        if (!m_dueTimer->isActive())
            m_dueTimer->start();
    });
}

ReminderTimers::~ReminderTimers() = default;

Ticker& ReminderTimers::countdownTicker()
{
    return *m_countdownTicker;
}

void ReminderTimers::drive(std::unique_ptr<ReminderEngine> engine, NoteWindow& note)
{
    m_engine = std::move(engine);
    // The due check's timer does not fire again while its handler waits in a
    // box: the boxes it raises are shown once the handler has returned, so
    // that the checks go on while a box waits for the user.
    m_engine->setAlertDefer(
        [this](std::function<void()> show) { QTimer::singleShot(0, this, std::move(show)); });
    note.setCloseHandler([this](CloseCode code) { return m_engine->closeNote(code); });
    connect(m_dueTimer, &QTimer::timeout, this, &ReminderTimers::dueCheckTick);
    connect(m_countdownTimer, &QTimer::timeout, this, &ReminderTimers::countdownTick);
    // The countdown started by firing counts from the note's arrival: its
    // first tick right away, then one a second, so that the user has the
    // whole countdown to close the note.
    connect(&note, &NoteWindow::arrived, this, [this] {
        if (!m_countdownTimer->isActive())
            return;
        m_countdownTimer->start();
        QMetaObject::invokeMethod(this, &ReminderTimers::countdownTick, Qt::QueuedConnection);
    });
}

void ReminderTimers::dueCheckTick()
{
    if (m_engine->dueCheckTick())
        emit slotDeleted();
    emit dueCheckDone();
}

void ReminderTimers::countdownTick()
{
    runGuarded(m_window, [this] {
        if (m_engine->countdownTick())
            emit slotDeleted();
    });
}

} // namespace plumtick
