#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QTimer>
#include <optional>

class QWidget;

namespace plumtick {

// Where a frame of this size placed at `position` comes to lie inside the
// primary screen's work area, as far as it fits: a window grown with a large
// desktop font is not pushed above the screen's top or under a panel.
QPoint insideWorkArea(QPoint position, QSize frame);

// Centres a top-level window on the primary screen, its frame included, at
// every showing. Until the window manager has framed the window once, the
// frame's size is not known: the window is centred on the frame of an
// earlier showing (on its bare size at the first) and centred again as soon
// as its real frame is known, so that every showing ends in the same place.
// The frame may come without moving the window, so it is looked for a few
// times a second until it is there.
class ScreenCentring : public QObject {
public:
    explicit ScreenCentring(QWidget* window);

    // At the next showing only, centres the window over this one (frame on
    // frame) when it is visible then, on the screen otherwise.
    void centreOverAtNextShowing(QWidget* over) { m_over = over; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's frame as the platform reports it; nothing while the
    // window is not framed (or the report makes no sense).
    std::optional<QMargins> reportedFrame() const;
    void centre();
    void lookForFrame();

    QWidget* m_window;
    QPointer<QWidget> m_over;
    QMargins m_frame;
    QTimer m_frameWatch;
    int m_looksLeft = 0;
};

} // namespace plumtick
