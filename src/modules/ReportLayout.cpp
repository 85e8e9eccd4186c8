/*
 * Converts points into the screen-pixel measure a QTextDocument lays out in, and sets both
 * paragraph indents of a whole document in one merge.
 */
#include "ReportLayout.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace plumtick {

qreal documentUnits(qreal points)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The DPI is rounded to whole dots; with no screen 96 is assumed, so 72 points become 96
    // units.
    const qreal dpi = screen ? qRound(screen->logicalDotsPerInchY()) : 96.0;
    return points * dpi / 72.0;
}

void indentReport(QTextDocument& document, qreal indent)
{
    QTextBlockFormat format;
    format.setTextIndent(indent);
    format.setRightMargin(indent);
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(format);
}

} // namespace plumtick
