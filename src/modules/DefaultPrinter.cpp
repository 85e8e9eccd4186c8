/*
 * Hands the report to the print module's entry, returning false when that entry cannot be found or
 * reports failure.
 */
#include "DefaultPrinter.h"

#include "ModuleEntries.h"
#include "OnDemandModule.h"

namespace plumtick {

bool printOnDefaultPrinter(const QTextDocument& document, int indentPoints)
{
    static OnDemandModule module(PrintModuleName);
    auto* print = module.entry<PrintReportEntry>(PrintReportSymbol);
    return print && print(document, indentPoints);
}

} // namespace plumtick
