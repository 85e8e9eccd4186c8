#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace plumtick {

// How far the windows follow the desktop's font. Every size in the windows'
// code is a size at Qt's own default font (9 points, 12 pixels at 96 per
// inch); a larger desktop font makes the texts larger by `text`, and each
// window as much larger as the work area leaves room for (`x` across, `y`
// down). Under the default font all three are 1 and nothing moves.
struct FontScale {
    qreal text = 1;
    qreal x = 1;
    qreal y = 1;

    // The desktop's font (QApplication::font(), which the platform theme
    // sets) against the default one.
    static qreal desktopText();
    // The scale of a window whose client area was drawn at `design`, with
    // `extraHeight` pixels above it at the desktop's font (a menu bar): the
    // text's, never below 1, and less where the work area is smaller.
    static FontScale forWindow(QSize design, int extraHeight = 0);
    // The scale `apply` gave the window that holds `widget`.
    static FontScale of(const QWidget* widget);

    int sx(int value) const;
    int sy(int value) const;
    QRect rect(const QRect& design) const;
    // The window came out smaller than its texts: they need room of their own.
    bool crowded() const;

    // Places and sizes every control placed by hand under `root` at this
    // scale, and `root`'s own fixed size, from the sizes they were drawn at
    // (kept on each widget, so that applying again starts from them).
    // Controls that a layout or their owner (a box's editor, a text area's
    // view) places are left to it.
    void apply(QWidget* root) const;
    // In a crowded window, gives each control whose text no longer fits the
    // size its text asks for, around the same centre line and within its
    // parent.
    void fitTexts(QWidget* root) const;
    // The room a control's text needs.
    static QSize textRoom(const QWidget* control);
};

} // namespace plumtick
