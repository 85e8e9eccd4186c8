#include "editor/SlotReplace.h"

#include "language/Catalogue.h"
#include "language/CommandTexts.h"
#include "store/Utf8Text.h"

#include <cerrno>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace plumtick {

namespace {

// What the launcher can start: a regular file with the run bit for this user.
bool isExecutableFile(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// The first control character of a valid UTF-8 text other than a line
// break, written as "\x1b"; a note shows only text, and a control character
// would reach the terminal of whoever lists the reminders.
std::optional<std::string> controlCharacter(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Character c = utf8CharacterAt(text, at);
        at += c.length;
        if (c.code && *c.code != U'\n' && *c.code != U'\r' && isControlCharacter(*c.code))
            return escapedControlCharacter(*c.code);
    }
    return std::nullopt;
}

SaveOutcome refused(std::string alert)
{
    SaveOutcome outcome;
    outcome.alert = std::move(alert);
    return outcome;
}

} // namespace

SaveOutcome replaceSlot(RegKey& key, int slot, const SlotFields& fields, const DateRules& dates,
                        const Catalogue& catalogue)
{
    if (fields.shutdown && !fields.program.empty())
        return refused(catalogue(Message::ProgramAlreadyChosen));
    if (!isValidUtf8(fields.message))
        return refused(commandText(CommandText::MessageNotUtf8, catalogue.language()));
    if (const auto control = controlCharacter(fields.message))
        return refused(commandText(CommandText::MessageControlCharacter, catalogue.language()) +
                       *control);
    if (characterCount(fields.message) > static_cast<std::size_t>(MessageLimit))
        return refused(commandText(CommandText::MessageTooLong, catalogue.language()));
    if (struct stat status{};
        !fields.program.empty() && ::stat(fields.program.c_str(), &status) != 0 && errno == ENOENT)
        return refused(commandText(CommandText::ProgramMissing, catalogue.language()) +
                       fields.program);
    if (!fields.program.empty() && !isExecutableFile(fields.program))
        return refused(commandText(CommandText::ProgramNotExecutable, catalogue.language()) +
                       fields.program);
    return saveSlot(key, slot, fields, dates, catalogue, SaveScope::WholeSlot);
}

} // namespace plumtick
