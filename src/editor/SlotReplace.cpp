#include "editor/SlotReplace.h"

#include "editor/SaveSteps.h"
#include "language/Catalogue.h"
#include "language/CommandTexts.h"
#include "store/RegKey.h"
#include "store/RegistryError.h"
#include "store/Slots.h"
#include "store/Transaction.h"
#include "store/Utf8Text.h"

#include <sys/stat.h>
#include <unistd.h>

namespace plumtick {

namespace {

constexpr int MessageWriteFailed = 8;
constexpr int MessageProgramActive = 9;

// What the launcher can start: a regular file with the run bit for this user.
bool isExecutableFile(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

} // namespace

SaveOutcome replaceSlot(RegKey& key, int slot, const SlotFields& fields, const DateRules& dates,
                        const Catalogue& catalogue)
{
    EntryCheck checked = checkEntries(fields, dates, catalogue);
    if (checked.refusal)
        return std::move(*checked.refusal);
    if (fields.shutdown && !fields.program.empty())
        return refusedSave(catalogue(MessageProgramActive));
    if (auto refusal = shutdownRefusal(key, slot, fields, catalogue))
        return refusedSave(std::move(*refusal));
    if (auto refusal = programRefusal(fields, catalogue))
        return refusedSave(std::move(*refusal));
    if (characterCount(fields.message) > static_cast<std::size_t>(MessageLimit))
        return refusedSave(commandText(CommandText::MessageTooLong, catalogue.language()));
    if (!fields.program.empty() && !isExecutableFile(fields.program))
        return refusedSave(commandText(CommandText::ProgramNotExecutable, catalogue.language()) +
                           fields.program);

    try {
        Transaction change(key);
        clearSlotValues(key, slot);
        SaveOutcome outcome = writeSlot(key, slot, fields, checked.time, catalogue);
        if (!outcome.saved)
            throw RegistryError(RegistryError::Kind::WriteFailed, "slot write");
        return outcome;
    } catch (const RegistryError&) {
        return refusedSave(catalogue(MessageWriteFailed));
    }
}

} // namespace plumtick
