#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace plumtick::ctl {

enum class Verb { List, Show, Set, Add, Clear, Export, Import, Archive, Status };

// The choices of "set" and "add" as typed; the values are checked against the editor's
// rules only when they are written.
struct SetOptions {
    std::string time; // "HH:MM"; empty with inMinutes
    enum class Repeat { Once, Daily, Days } repeat = Repeat::Once;
    std::array<bool, 7> days{};      // Monday first
    std::optional<std::string> from; // "YYYY-MM-DD"
    std::optional<int> inMinutes;    // "--in": once, that far ahead instead of a time
    std::string message;
    std::string program;
    bool shutdown = false;
};

struct Command {
    Verb verb = Verb::List;
    int slot = 0;      // show, set, clear; add finds its own
    bool json = false; // list, show
    std::string file;  // export, import
    SetOptions set;    // set, add
};

// What is wrong with the command line: the fault, the word at fault and, for
// a misspelt command or option, the nearest one allowed.
struct UsageError {
    enum class Kind {
        NoCommand,      // no argument at all
        UnknownCommand, // word
        UnknownOption,  // word, of the command in "command"
        ExtraArgument,  // word, after what the command takes
        BadSlot,        // word: not 1 to 10
        MissingSlot,    // after the command
        MissingValue,   // the option in word needs a value
        TakesNoValue,   // word: an option without a value given one
        RepeatedOption, // word
        Conflicting,    // word excludes the option given before, in "other"
        UnknownDay,     // word
        MissingTime,    // set or add (the command) without --time or --in
        BadDuration,    // word: the value of --in
        MissingFile,    // export or import without a file
    };
    Kind kind = Kind::NoCommand;
    std::string word;
    std::string command;    // the command it belongs to
    std::string other;      // Conflicting: the option given before
    std::string suggestion; // the nearest allowed word; empty when none is near
};

// The command the arguments (without the program's name) ask for, or what
// is wrong with them.
std::variant<Command, UsageError> parseCommandLine(const std::vector<std::string>& arguments);

// The options each command takes, for the message and the suggestion.
std::vector<std::string> optionsOf(const std::string& command);

// The commands, in the order of the usage text.
const std::vector<std::string>& commandNames();

} // namespace plumtick::ctl
