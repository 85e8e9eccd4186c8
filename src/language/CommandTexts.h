#pragma once

#include "language/Catalogue.h"

#include <string>

namespace plumtick {

// The texts of the command-line companion that the numbered catalogue does
// not hold: refusals that no window needs (a dialog or a box there keeps the
// input in bounds), the usage text and the headings of its listing.
enum class CommandText {
    MessageTooLong,          // a message over the editor's limit
    MessageNotUtf8,          // a message whose bytes are not UTF-8
    MessageControlCharacter, // followed by the character, escaped
    ProgramNotExecutable,    // followed by the path
    ProgramMissing,          // followed by the path or name
    BadDate,                 // a start date that is not a calendar day
    NothingToDo,             // "set" without a message, a program or a shutdown
    NoTaskInFile,            // followed by the file: an import with nothing to take in
    StandardInput,           // the name of "-" in an import's message
    NoSuchFile,              // the reasons a task file cannot be read
    IsFolder,
    NotRegularFile, // a named pipe or a device
    NoPermission,
    Usage, // the short usage text, several lines
    // What is wrong with the command line: "%1", "%2" and "%3" stand for the
    // words filled in.
    FaultUnknownCommand, // the word, the commands
    FaultUnknownOption,  // the word, the command, its options
    FaultExtraArgument,  // the word, the command
    FaultBadSlot,        // the word
    FaultMissingSlot,    // the command
    FaultMissingValue,   // the option
    FaultTakesNoValue,   // the option
    FaultRepeatedOption, // the option
    FaultConflicting,    // the option, the one before
    FaultUnknownDay,     // the word
    FaultMissingTime,    // the command
    FaultBadDuration,    // the word
    FaultMissingFile,    // the command
    FaultDidYouMean,     // the nearest word
    FaultSeeUsage,
    StartPassedHint, // the line after the editor's refusal of a start passed
    HeadingSlot,
    HeadingTime,
    HeadingStart,
    HeadingRepeat,
    HeadingNext, // also the label of the next firing in "show"
    HeadingTask,
    ModeOnce,
    ModeEveryDay,
    ModeDays, // followed by the days
    NoNext,   // "show" of a slot that will not fire
    // The labels of "show", one for each stored value but the day flags.
    LabelTime,
    LabelRepeatTime,
    LabelStartDate,
    LabelFiredDate,
    LabelMessage,
    LabelProgram,
    LabelMode,
    LabelShutdown,
    Disarmed,                 // the time column of a slot that holds values but no time
    HiveAwaited,              // followed by the path: the file is gone while the program runs
    HiveNotWrittenBack,       // followed by the path: it did not come back in time
    Replaced,                 // the slot and what it held: "set" or "add" replaced it
    StatusRunning,            // "status" of a hive whose program runs
    StatusNotRunning,         // and of one whose program does not
    NotRunningWarning,        // after "set" while the program does not run
    ExportReplacedCharacters, // the slot: the task file got "?" for some of its characters
};

std::string commandText(CommandText id, Language language);

} // namespace plumtick
