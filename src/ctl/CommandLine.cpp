/*
 * Turns the words after the program name into a Command or a UsageError. parseCommandLine checks
 * the verb against commandNames and then dispatches by verb: "list" and "show" take an optional
 * final "--json", "export" and "import" take one file, "show", "clear" and "set" take a slot from
 * 1 to 10, and "set" and "add" read their options through parseSetOptions. An unknown verb or
 * option gets a suggestion from nearest, which ranks the candidates by editDistance. Each error is
 * built by fault, with the offending word and the command.
 */
#include "CommandLine.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace plumtick::ctl {

namespace {

using Kind = UsageError::Kind;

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

// The options of "set" and "add", also used to reject unknown names and to find suggestions; when
// two candidates are equally near, nearest keeps the earlier one in this order.
const std::vector<std::string> SetOptionNames = {
    "--time", "--in", "--once", "--daily", "--days", "--from", "--message", "--run", "--shutdown"};

UsageError fault(Kind kind, std::string word = {}, std::string command = {})
{
    UsageError error;
    error.kind = kind;
    error.word = std::move(word);
    error.command = std::move(command);
    return error;
}

// Edits between two words, a swap of two neighbours counting as one.
std::size_t editDistance(std::string_view a, std::string_view b)
{
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            // The three terms are deletion, insertion and substitution; the next line lets a swap
            // of two adjacent characters cost 1, so "lsit" is one edit from "list".
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

// The allowed word nearest to a misspelt one: one edit away for a short
// word, two for a longer one; nothing when none is that near.
std::string nearest(std::string_view word, const std::vector<std::string>& allowed)
{
    const std::size_t reach = word.size() <= 4 ? 1 : 2;
    std::string best;
    std::size_t bestDistance = reach + 1;
    for (const std::string& candidate : allowed) {
        const std::size_t distance = editDistance(word, candidate);
        // The strict comparison keeps the first candidate found at the best distance. For "--tiem"
        // (six characters, so reach 2), "--time" is one edit away and wins.
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

UsageError unknownOption(std::string word, const std::string& command)
{
    UsageError error = fault(Kind::UnknownOption, std::move(word), command);
    error.suggestion = nearest(error.word, optionsOf(command));
    return error;
}

// A word that is not an option where no more arguments are taken.
UsageError extraArgument(std::string word, const std::string& command)
{
    // A word beginning with "-" is treated as a misspelt option, so that it gets a suggestion.
    if (word.rfind("-", 0) == 0)
        return unknownOption(std::move(word), command);
    return fault(Kind::ExtraArgument, std::move(word), command);
}

std::optional<int> slotNumber(const std::string& text)
{
    if (text.empty() || text.size() > 2 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    // With at most two digits stoi cannot overflow; "01" is slot 1, while "0", "00" and "11" are
    // refused.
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

// The days of the list, or the name at fault (empty for an empty name).
std::variant<std::array<bool, 7>, std::string> parseDays(std::string_view list)
{
    std::array<bool, 7> days{};
    while (true) {
        const auto comma = list.find(',');
        // Each comma-separated piece is matched case-insensitively against all three spellings, so
        // "Pn,SR" sets Monday and Wednesday. A trailing comma leaves an empty last piece, which
        // fails with an empty name. A day named twice just sets its flag again.
        const std::string_view given = list.substr(0, comma);
        const std::string name = lowered(given);
        const auto found = std::find_if(DayNames.begin(), DayNames.end(), [&](const auto& names) {
            return std::find(names.begin(), names.end(), name) != names.end();
        });
        if (found == DayNames.end())
            return std::string(given);
        // The row's index in DayNames is the day's position, from Monday 0 to Sunday 6.
        days[static_cast<std::size_t>(found - DayNames.begin())] = true;
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
    return days;
}

// Minutes of a duration such as "10m", "2h" or "1h30m"; nothing for any
// other text or no time at all.
std::optional<int> durationMinutes(std::string_view text)
{
    const auto amount = [&](char unit, std::size_t mostDigits) -> std::optional<int> {
        std::size_t digits = 0;
        while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])))
            ++digits;
        // The unit must follow at least one digit. The digit limits keep both stoi and the total
        // hours * 60 + minutes inside int.
        if (digits == 0 || digits > mostDigits || digits >= text.size() || text[digits] != unit)
            return std::nullopt;
        const int value = std::stoi(std::string(text.substr(0, digits)));
        // Removing the parsed part means the minutes step sees only what follows the hours.
        text.remove_prefix(digits + 1);
        return value;
    };
    const std::string_view whole = text;
    // Hours are parsed only when an "h" appears anywhere in the text. "2h" gives 120, "1h30m"
    // gives 90, and "90m" gives 90 with hours 0. "5m2h" fails because amount('h') meets "m" after
    // the digits, and "0m" fails as no time at all.
    const auto hours = whole.find('h') != std::string_view::npos ? amount('h', 5) : 0;
    const auto minutes = text.empty() ? 0 : amount('m', 6);
    if (!hours || !minutes || !text.empty() || *hours * 60 + *minutes == 0)
        return std::nullopt;
    return *hours * 60 + *minutes;
}

// Options that make no sense together: "--in" is a one-time reminder from
// now, with no time of day, start date or repeat of its own.
bool conflicting(const std::string& a, const std::string& b)
{
    const auto either = [&](const char* x, const char* y) {
        return (a == x && b == y) || (a == y && b == x);
    };
    // The check is symmetric, so the order of the two options on the command line does not matter.
    return either("--in", "--time") || either("--in", "--from") || either("--in", "--daily") ||
           either("--in", "--days");
}

// Reads the options of "set" or "add" (the command): "--name value" or
// "--name=value".
std::optional<UsageError> parseSetOptions(const std::vector<std::string>& args, std::size_t first,
                                          SetOptions& set, const std::string& command)
{
    std::vector<std::string> given;
    std::string repeat; // the repeat option given, if any
    for (std::size_t i = first; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Only a word starting with "--" is split, at its first "=", so "--message=a=b" gives the
        // value "a=b".
        if (const auto equals = name.find('='); name.rfind("--", 0) == 0 && equals != name.npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        if (std::find(SetOptionNames.begin(), SetOptionNames.end(), name) == SetOptionNames.end())
            return extraArgument(name, command);
        const bool takesValue = name != "--once" && name != "--daily" && name != "--shutdown";
        if (!takesValue && value)
            return fault(Kind::TakesNoValue, name, command);
        if (takesValue && !value) {
            if (i + 1 >= args.size())
                return fault(Kind::MissingValue, name, command);
            // The next word is taken as the value whatever it looks like, so "--message --once"
            // sets the message to "--once".
            value = args[++i];
        }
        const bool isRepeat = name == "--once" || name == "--daily" || name == "--days";
        for (const std::string& before : given)
            if (before == name || conflicting(before, name) || (isRepeat && before == repeat)) {
                UsageError error =
                    fault(before == name ? Kind::RepeatedOption : Kind::Conflicting, name, command);
                error.other = before;
                return error;
            }
        given.push_back(name);
        if (isRepeat)
            repeat = name;

        // Every option that takes a value has one by now. The final else can only be "--run", the
        // one name not tested before it.
        if (name == "--once")
            set.repeat = SetOptions::Repeat::Once;
        else if (name == "--daily")
            set.repeat = SetOptions::Repeat::Daily;
        else if (name == "--shutdown")
            set.shutdown = true;
        else if (name == "--days") {
            const auto days = parseDays(*value);
            if (const auto* wrong = std::get_if<std::string>(&days))
                return fault(Kind::UnknownDay, *wrong, command);
            set.repeat = SetOptions::Repeat::Days;
            set.days = std::get<std::array<bool, 7>>(days);
        } else if (name == "--in") {
            set.inMinutes = durationMinutes(*value);
            if (!set.inMinutes)
                return fault(Kind::BadDuration, *value, command);
        } else if (name == "--time")
            set.time = *value;
        else if (name == "--from")
            set.from = *value;
        else if (name == "--message")
            set.message = *value;
        else
            set.program = *value;
    }
    // Fields set before an error stay set. Without "--time" a reminder needs a valid "--in", so
    // "set 3" with no options fails with MissingTime.
    if (std::find(given.begin(), given.end(), "--time") == given.end() && !set.inMinutes)
        return fault(Kind::MissingTime, {}, command);
    return std::nullopt;
}

} // namespace

const std::vector<std::string>& commandNames()
{
    // Built once, on the first call; nearest scans the names in this order when suggesting a verb.
    static const std::vector<std::string> names = {"list",   "show",   "set",     "add",   "clear",
                                                   "export", "import", "archive", "status"};
    return names;
}

std::vector<std::string> optionsOf(const std::string& command)
{
    if (command == "list" || command == "show")
        return {"--json"};
    // Returns a copy of the shared list. Other commands take no options, so no suggestion is ever
    // found for them.
    if (command == "set" || command == "add")
        return SetOptionNames;
    return {};
}

std::variant<Command, UsageError> parseCommandLine(const std::vector<std::string>& args)
{
    // args[0] is treated as the verb, so the program name must not be among the words.
    if (args.empty())
        return fault(Kind::NoCommand);
    Command command;
    const std::string& verb = args[0];
    const auto rest = args.size() - 1;
    const auto& names = commandNames();
    if (std::find(names.begin(), names.end(), verb) == names.end()) {
        UsageError error = fault(Kind::UnknownCommand, verb);
        error.suggestion = nearest(verb, names);
        return error;
    }
    // A "--json" at its place, or what stands there instead.
    const auto jsonAt = [&](std::size_t index) -> std::optional<UsageError> {
        // Called with 1 for "list" and 2 for "show". "list --json" sets json, "list --json x"
        // reports x as an extra argument, and "list x" reports x in the same way.
        if (args.size() <= index)
            return std::nullopt;
        if (args[index] != "--json")
            return extraArgument(args[index], verb);
        command.json = true;
        if (args.size() > index + 1)
            return extraArgument(args[index + 1], verb);
        return std::nullopt;
    };
    if (verb == "list") {
        command.verb = Verb::List;
        if (const auto error = jsonAt(1))
            return *error;
        return command;
    }
    if (verb == "archive" || verb == "status") {
        command.verb = verb == "archive" ? Verb::Archive : Verb::Status;
        if (rest != 0)
            return extraArgument(args[1], verb);
        return command;
    }
    if (verb == "export" || verb == "import") {
        command.verb = verb == "export" ? Verb::Export : Verb::Import;
        // An empty file word counts as a missing file, not as a name.
        if (rest == 0 || args[1].empty())
            return fault(Kind::MissingFile, {}, verb);
        if (rest > 1)
            return extraArgument(args[2], verb);
        command.file = args[1];
        return command;
    }
    if (verb == "add") {
        command.verb = Verb::Add;
        if (const auto error = parseSetOptions(args, 1, command.set, verb))
            return *error;
        return command;
    }
    // Only "show", "clear" and "set" get this far, and each needs a slot as its second word.
    if (rest < 1)
        return fault(Kind::MissingSlot, {}, verb);
    const auto slot = slotNumber(args[1]);
    if (!slot)
        return fault(Kind::BadSlot, args[1], verb);
    command.slot = *slot;
    if (verb == "show") {
        command.verb = Verb::Show;
        if (const auto error = jsonAt(2))
            return *error;
        return command;
    }
    if (verb == "clear") {
        command.verb = Verb::Clear;
        // Anything after the slot is reported by its first word.
        if (rest != 1)
            return extraArgument(args[2], verb);
        return command;
    }
    command.verb = Verb::Set;
    // The options of "set" start after the slot word.
    if (const auto error = parseSetOptions(args, 2, command.set, verb))
        return *error;
    return command;
}

} // namespace plumtick::ctl
