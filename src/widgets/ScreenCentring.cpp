#include "ScreenCentring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace plumtick {

namespace {

// No window manager draws a border this wide; a larger difference between
// frame and window is a report taken before the frame was there.
constexpr int WidestBorder = 200;
// How often, and for how long, a new window's frame is looked for.
constexpr int FrameLookMs = 20;
constexpr int FrameLooks = 250;

QPoint framePosition(const QRect& area, const QSize& frame)
{
    return {area.x() + area.width() / 2 - frame.width() / 2,
            area.y() + area.height() / 2 - frame.height() / 2};
}

} // namespace

QPoint insideWorkArea(QPoint position, QSize frame)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return position;
    const QRect area = screen->availableGeometry();
    // The top-left corner last, so that the title bar stays reachable when
    // the frame is larger than the area.
    const int x = std::max(area.left(), std::min(position.x(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(position.y(), area.bottom() + 1 - frame.height()));
    return {x, y};
}

ScreenCentring::ScreenCentring(QWidget* window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
    m_frameWatch.setInterval(FrameLookMs);
    connect(&m_frameWatch, &QTimer::timeout, this, &ScreenCentring::lookForFrame);
}

// Asked of the window system each time: the widget's own idea of its frame is
// brought up to date only when the window moves or changes its size.
std::optional<QMargins> ScreenCentring::reportedFrame() const
{
    const QWindow* handle = m_window->windowHandle();
    if (!handle)
        return std::nullopt;
    const QMargins margins = handle->frameMargins();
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
    // Placing a minimised window would restore it on the screen.
    if (!screen || m_window->isMinimized())
        return;
    if (const auto frame = reportedFrame())
        m_frame = *frame;
    const QRect area = m_over && m_over->isVisible() ? m_over->frameGeometry() : screen->geometry();
    const QSize frame = m_window->size().grownBy(m_frame);
    const QPoint position = insideWorkArea(framePosition(area, frame), frame);
    // A top-level window's position is that of its frame; the window system
    // places the frame by the margins it knows now.
    m_window->move(position);
    if (QWindow* handle = m_window->windowHandle())
        handle->setFramePosition(position);
}

void ScreenCentring::lookForFrame()
{
    if (const auto frame = reportedFrame()) {
        m_frameWatch.stop();
        if (*frame != m_frame)
            centre();
    } else if (--m_looksLeft <= 0) {
        m_frameWatch.stop();
    }
}

bool ScreenCentring::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window)
        return false;
    // The window system shows a window again of its own accord (restored
    // from the taskbar, uncovered while it goes there): it stays where it is.
    if (event->type() == QEvent::Show && !event->spontaneous()) {
        centre();
        if (!reportedFrame()) {
            m_looksLeft = FrameLooks;
            m_frameWatch.start();
        }
    } else if (event->type() == QEvent::Hide) {
        m_frameWatch.stop();
        m_over = nullptr;
    }
    return false;
}

} // namespace plumtick
