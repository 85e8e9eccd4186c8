#include "CommandLine.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace plumtick::ctl {

namespace {

// English and Polish day names, Monday first; the Polish ones are the
// weekday codes, also without their accent.
constexpr std::array<std::array<std::string_view, 3>, 7> DayNames = {{
    {"mon", "pn", "pn"},
    {"tue", "wt", "wt"},
    {"wed", "śr", "sr"},
    {"thu", "czw", "czw"},
    {"fri", "pt", "pt"},
    {"sat", "sob", "sob"},
    {"sun", "nd", "nd"},
}};

std::optional<int> slotNumber(const std::string& text)
{
    if (text.empty() || text.size() > 2 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    const int slot = std::stoi(text);
    if (slot < 1 || slot > 10)
        return std::nullopt;
    return slot;
}

std::string lowered(std::string_view text)
{
    std::string result(text);
    // Only ASCII letters change; "Śr" is matched in its lower case "śr" below.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (result.rfind("\xc5\x9a", 0) == 0) // "Ś"
        result.replace(0, 2, "\xc5\x9b"); // "ś"
    return result;
}

std::optional<std::array<bool, 7>> parseDays(std::string_view list)
{
    std::array<bool, 7> days{};
    bool any = false;
    while (true) {
        const auto comma = list.find(',');
        const std::string name = lowered(list.substr(0, comma));
        const auto found = std::find_if(DayNames.begin(), DayNames.end(), [&](const auto& names) {
            return std::find(names.begin(), names.end(), name) != names.end();
        });
        if (found == DayNames.end())
            return std::nullopt;
        days[static_cast<std::size_t>(found - DayNames.begin())] = true;
        any = true;
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
    if (!any)
        return std::nullopt;
    return days;
}

// Reads "set"'s options: "--name value" or "--name=value".
bool parseSetOptions(const std::vector<std::string>& args, std::size_t first, SetOptions& set)
{
    bool time = false, repeat = false, from = false, message = false, run = false, shutdown = false;
    for (std::size_t i = first; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        if (const auto equals = name.find('='); name.rfind("--", 0) == 0 && equals != name.npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        const auto takeValue = [&]() -> std::optional<std::string> {
            if (value)
                return value;
            if (i + 1 >= args.size())
                return std::nullopt;
            return args[++i];
        };
        const auto once = [&](bool& seen) {
            if (seen)
                return false;
            seen = true;
            return true;
        };
        if (name == "--once" || name == "--daily") {
            if (value || !once(repeat))
                return false;
            set.repeat = name == "--once" ? SetOptions::Repeat::Once : SetOptions::Repeat::Daily;
        } else if (name == "--shutdown") {
            if (value || !once(shutdown))
                return false;
            set.shutdown = true;
        } else if (name == "--days") {
            const auto list = takeValue();
            if (!list || !once(repeat))
                return false;
            const auto days = parseDays(*list);
            if (!days)
                return false;
            set.repeat = SetOptions::Repeat::Days;
            set.days = *days;
        } else if (name == "--time" || name == "--from" || name == "--message" || name == "--run") {
            const auto text = takeValue();
            bool& seen = name == "--time"      ? time
                         : name == "--from"    ? from
                         : name == "--message" ? message
                                               : run;
            if (!text || !once(seen))
                return false;
            if (name == "--time")
                set.time = *text;
            else if (name == "--from")
                set.from = *text;
            else if (name == "--message")
                set.message = *text;
            else
                set.program = *text;
        } else {
            return false;
        }
    }
    return time;
}

} // namespace

std::optional<Command> parseCommandLine(const std::vector<std::string>& args)
{
    if (args.empty())
        return std::nullopt;
    Command command;
    const std::string& verb = args[0];
    const auto rest = args.size() - 1;
    if (verb == "list") {
        command.verb = Verb::List;
        if (rest == 1 && args[1] == "--json")
            command.json = true;
        else if (rest != 0)
            return std::nullopt;
        return command;
    }
    if (verb == "archive") {
        command.verb = Verb::Archive;
        return rest == 0 ? std::optional(command) : std::nullopt;
    }
    if (verb == "export" || verb == "import") {
        command.verb = verb == "export" ? Verb::Export : Verb::Import;
        if (rest != 1 || args[1].empty())
            return std::nullopt;
        command.file = args[1];
        return command;
    }
    if (verb != "show" && verb != "set" && verb != "clear")
        return std::nullopt;
    if (rest < 1)
        return std::nullopt;
    const auto slot = slotNumber(args[1]);
    if (!slot)
        return std::nullopt;
    command.slot = *slot;
    if (verb == "show") {
        command.verb = Verb::Show;
        if (rest == 2 && args[2] == "--json")
            command.json = true;
        else if (rest != 1)
            return std::nullopt;
        return command;
    }
    if (verb == "clear") {
        command.verb = Verb::Clear;
        return rest == 1 ? std::optional(command) : std::nullopt;
    }
    command.verb = Verb::Set;
    if (!parseSetOptions(args, 2, command.set))
        return std::nullopt;
    return command;
}

} // namespace plumtick::ctl
