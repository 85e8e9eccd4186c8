// The module plumtick_print: all the program's use of Qt Print Support,
// loaded by the task table's first print.

#include "ModuleEntries.h"
#include "ReportLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <QTextFrame>
#include <memory>

using namespace plumtick;

PLUMTICK_MODULE_ENTRY const char* plumtick_module_version()
{
    return PLUMTICK_VERSION;
}

PLUMTICK_MODULE_ENTRY bool plumtick_print_report(const QTextDocument& document, int indentPoints)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return false;
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Plumtick"));
    if (!printer.isValid())
        return false;
    // Laid out in pages of the printer beforehand, the report prints with
    // 2 cm margins and nothing else on the paper (no page numbers).
    const std::unique_ptr<QTextDocument> pages(document.clone());
    pages->documentLayout()->setPaintDevice(&printer);
    QTextFrameFormat frame = pages->rootFrame()->frameFormat();
    frame.setMargin(documentUnits(2 / 2.54 * 72));
    pages->rootFrame()->setFrameFormat(frame);
    // Unlike the frame's margins, paragraph indents are laid out in the
    // printer's own pixels.
    indentReport(*pages, indentPoints * printer.logicalDpiX() / 72.0);
    pages->setPageSize(QSizeF(printer.width(), printer.height()));
    pages->print(&printer);
    return printer.printerState() != QPrinter::Error;
}
