#pragma once

class QTextDocument;

namespace plumtick {

// The report on the system's default printer, without a dialog, indented by
// indentPoints on both sides, with 2 cm margins. False when there is no
// default printer, the printer refuses the job, or the program's print
// module cannot be loaded.
bool printOnDefaultPrinter(const QTextDocument& document, int indentPoints);

} // namespace plumtick
