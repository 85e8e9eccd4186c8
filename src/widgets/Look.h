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

void setBackground(QWidget* widget, const QColor& colour);
void setTextColour(QWidget* widget, const QColor& colour);

// A raised, bevelled panel with a solid background.
QFrame* panel(QWidget* parent, const char* name, const QRect& geometry, const QColor& colour);

// Makes the pictures under ":/pictures/" available; every window calls it
// before it loads one.
void ensurePictures();

// Restores the cursor that was in force when the program started, undoing
// every hourglass that is still set.
void restoreStartupCursor();

inline const QColor Armed{255, 255, 183};
inline const QColor Hover{239, 239, 239};
inline const QColor Link{0, 82, 221};

} // namespace plumtick::look
