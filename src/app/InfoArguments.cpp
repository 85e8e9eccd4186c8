/*
 * Answers --help or --version when it is the only argument, writing fixed text to the given stream
 * and returning exit status 0. Any other command line gets no value, and start-up goes on.
 */
#include "InfoArguments.h"

#include <string_view>

namespace plumtick {

std::optional<int> answerInfoArgument(int argc, const char* const* argv, std::FILE* out)
{
    if (argc != 2)
        return std::nullopt;
    const std::string_view argument = argv[1];
    if (argument == "--version") {
        // PLUMTICK_VERSION is joined to the literals at compile time, so it must expand to a
        // string literal.
        std::fputs("Plumtick " PLUMTICK_VERSION "\n", out);
        return 0;
    }
    if (argument == "--help") {
        std::fputs("Usage: plumtick [--help | --version]\n"
                   "\n"
                   "Ten reminders from the notification area: a note, a program or a power-off.\n"
                   "Started without arguments, it opens its main window or stays in the tray;\n"
                   "task files (*.ptk) are opened from the File menu, not from the command line.\n"
                   "\n"
                   "  --help     show this text and end\n"
                   "  --version  show the version and end\n"
                   "\n"
                   "See plumtick(1).\n",
                   out);
        return 0;
    }
    return std::nullopt;
}

} // namespace plumtick
