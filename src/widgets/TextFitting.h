#pragma once

#include "editor/TaskTable.h"

#include <QString>

class QWidget;

// Fitting texts to a width in pixels, measured on a window's canvas: with
// that window's font, whatever the font of the control that shows the text.
namespace plumtick {

// Measures with the canvas window's font; throws once that window is gone.
MeasureText canvasMeasure(QWidget* canvas);

QString fitToWidth(QWidget* canvas, const QString& text, int width);

} // namespace plumtick
