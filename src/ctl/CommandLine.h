#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace plumtick::ctl {

enum class Verb { List, Show, Set, Clear, Export, Import, Archive };

// "set"'s choices as typed; the values are checked against the editor's
// rules only when they are written.
struct SetOptions {
    std::string time; // "HH:MM"
    enum class Repeat { Once, Daily, Days } repeat = Repeat::Once;
    std::array<bool, 7> days{};      // Monday first
    std::optional<std::string> from; // "YYYY-MM-DD"
    std::string message;
    std::string program;
    bool shutdown = false;
};

struct Command {
    Verb verb = Verb::List;
    int slot = 0;      // show, set, clear
    bool json = false; // list, show
    std::string file;  // export, import
    SetOptions set;
};

// The command the arguments (without the program's name) ask for; nothing
// for wrong usage.
std::optional<Command> parseCommandLine(const std::vector<std::string>& arguments);

} // namespace plumtick::ctl
