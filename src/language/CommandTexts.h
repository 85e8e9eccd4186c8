#pragma once

#include "language/Catalogue.h"

#include <string>

namespace plumtick {

// The texts of the command-line companion that the numbered catalogue does
// not hold: refusals that no window needs (a dialog or a box there keeps the
// input in bounds), the usage text and the headings of its listing.
enum class CommandText {
    MessageTooLong,       // a message over the editor's limit
    ProgramNotExecutable, // followed by the path
    BadDate,              // a start date that is not a calendar day
    Usage,                // the short usage text, several lines
    HeadingSlot,
    HeadingTime,
    HeadingStart,
    HeadingRepeat,
    HeadingNext, // also the label of the next firing in "show"
    HeadingTask,
    ModeOnce,
    ModeEveryDay,
    ModeDays,           // followed by the days
    NoNext,             // "show" of a slot that will not fire
    Disarmed,           // the time column of a slot that holds values but no time
    HiveAwaited,        // followed by the path: the file is gone while the program runs
    HiveNotWrittenBack, // followed by the path: it did not come back in time
};

std::string commandText(CommandText id, Language language);

} // namespace plumtick
