#pragma once

#include <QtGlobal>

class QTextDocument;

namespace plumtick {

// Points in the document's measure: pixels of the screen, which a layout for
// a printer scales to the printer for frame margins (not for paragraphs).
qreal documentUnits(qreal points);

// Both paragraph indents, on every line of the report.
void indentReport(QTextDocument& document, qreal indent);

} // namespace plumtick
