#include "editor/SlotReplace.h"

#include "language/Catalogue.h"
#include "language/CommandTexts.h"
#include "store/Utf8Text.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace plumtick {

namespace {

constexpr int MessageProgramActive = 9;

// What the launcher can start: a regular file with the run bit for this user.
bool isExecutableFile(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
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
        return refused(catalogue(MessageProgramActive));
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
