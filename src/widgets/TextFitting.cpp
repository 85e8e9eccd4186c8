/*
 * Adapts the std::string fitting routine to Qt: texts go to UTF-8 and back, and widths come from
 * the canvas window's font.
 */
#include "TextFitting.h"

#include <QFontMetrics>
#include <QPointer>
#include <QWidget>
#include <stdexcept>

namespace plumtick {

MeasureText canvasMeasure(QWidget* canvas)
{
    return [canvas = QPointer<QWidget>(canvas)](std::string_view text) {
        // The QPointer turns null once the widget is destroyed, and that case becomes the
        // exception.
        if (!canvas)
            throw std::runtime_error("no canvas to measure on");
        return QFontMetrics(canvas->font())
            .horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size())));
    };
}

QString fitToWidth(QWidget* canvas, const QString& text, int width)
{
    return QString::fromStdString(
        plumtick::fitToWidth(text.toStdString(), width, canvasMeasure(canvas)));
}

} // namespace plumtick
