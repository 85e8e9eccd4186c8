/*
 * Centres a top-level window on the primary screen, counting the window manager's frame around it.
 * The object filters its window's events. Show centres the window at once, using the last frame
 * margins known. When the frame has not been reported yet, it waits for the first Move or Resize
 * that reports one, and centres again if those margins differ. Hide ends the wait, and the margins
 * found stay in m_frame for the next showing.
 */
#include "ScreenCentring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace plumtick {

namespace {

// No window manager draws a border this wide; a larger difference between
// frame and window is a report taken before the frame was there.
constexpr int WidestBorder = 200;

// Example: a 1920×1080 screen at (0,0) and a 500×400 frame give (960 − 250, 540 − 200) = (710,
// 340).
QPoint framePosition(const QRect& screen, const QSize& frame)
{
    return {screen.x() + screen.width() / 2 - frame.width() / 2,
            screen.y() + screen.height() / 2 - frame.height() / 2};
}

} // namespace

ScreenCentring::ScreenCentring(QWidget* window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

// Margins are the gaps between the frame and client rectangles; any side that is negative or wider
// than WidestBorder, or all four at zero, means no frame has been reported.
std::optional<QMargins> ScreenCentring::reportedFrame() const
{
    const QRect frame = m_window->frameGeometry();
    const QRect inner = m_window->geometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(),
                           frame.right() - inner.right(), frame.bottom() - inner.bottom());
    for (const int side : {margins.left(), margins.top(), margins.right(), margins.bottom()})
        if (side < 0 || side > WidestBorder)
            return std::nullopt;
    if (margins.isNull())
        return std::nullopt;
    return margins;
}

void ScreenCentring::centre()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    if (const auto frame = reportedFrame())
        m_frame = *frame;
    const QSize frame = m_window->size().grownBy(m_frame);
    // A top-level window's position is that of its frame.
    m_window->move(framePosition(screen->geometry(), frame));
}

bool ScreenCentring::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        centre();
        // Only when the frame was not there yet does a later Move or Resize get a second look.
        m_awaitingFrame = !reportedFrame();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        if (m_awaitingFrame) {
            if (const auto frame = reportedFrame()) {
                m_awaitingFrame = false;
                // A frame equal to the margins already used needs no second move.
                if (*frame != m_frame)
                    centre();
            }
        }
        break;
    case QEvent::Hide:
        m_awaitingFrame = false;
        break;
    default:
        break;
    }
    return false;
}

} // namespace plumtick
