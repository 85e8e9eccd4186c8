#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QString>

class QWidget;

// The faces, sizes and colours the windows share. Liberation Sans stands in
// for Arial and DejaVu Sans for Verdana and Tahoma where those are missing.
// A face's size is its size at the default font; it grows and shrinks with
// the desktop's font (FontScale).
namespace plumtick::look {

QFont arial(int pixelSize = 13, bool bold = false);
QFont verdana(int pixelSize = 13, bool bold = false);
QFont tahoma(int pixelSize = 13, bool bold = false);

// A fixed background takes the program's dark text and bevels with it (and
// the widgets inside take them all): the desktop's text colour, light under
// a dark or high-contrast palette, would vanish on it.
void setBackground(QWidget* widget, const QColor& colour);
void setTextColour(QWidget* widget, const QColor& colour);

// A raised, bevelled panel with a solid background.
QFrame* panel(QWidget* parent, const char* name, const QRect& geometry, const QColor& colour);

// Makes the pictures under ":/pictures/" available, and the focus frames
// that show on the program's light backgrounds; every window calls it before
// it loads a picture.
void ensurePictures();

// Restores the cursor that was in force when the program started, undoing
// every hourglass that is still set.
void restoreStartupCursor();

inline const QColor Armed{255, 255, 183};
inline const QColor Hover{239, 239, 239};
inline const QColor Link{0, 82, 221};
// The text on the fixed backgrounds: black, and a disabled control's light
// grey, as the default palette has them.
inline const QColor Text{0, 0, 0};
inline const QColor DisabledText{190, 190, 190};
// The bevels of the panels and lines on those backgrounds, light above and
// dark below, as the default palette draws them.
inline const QColor BevelLight{255, 255, 255};
inline const QColor BevelDark{159, 159, 159};
// A keyboard focus mark on a fixed light background, drawn where the
// desktop's palette is no help.
inline const QColor FocusMark{64, 64, 64};

} // namespace plumtick::look
