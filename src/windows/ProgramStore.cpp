/*
 * Opens the hive and its main key, then prepares the data folder. Either failure becomes a
 * FatalStartup for the start-up code to report.
 */
#include "ProgramStore.h"

#include "FatalStartup.h"
#include "platform/Paths.h"
#include "store/Hive.h"
#include "store/RegistryError.h"
#include "store/ValueNames.h"

namespace plumtick {

namespace {

RegKey openMainKey(const std::filesystem::path& hiveFile, std::shared_ptr<Hive>& hive)
{
    try {
        hive = Hive::open(hiveFile);
        return hive->openKey(std::string(MainKeyPath));
    } catch (const RegistryError& error) {
        throw FatalStartup{QStringLiteral("Problem ... Run15"), QString::fromUtf8(error.what())};
    }
}

std::filesystem::path openDataFolder()
{
    // A non-empty problem marks failure; its text and detail become the FatalStartup's.
    const DataFolder prepared = prepareDataFolder();
    if (!prepared.problem.empty())
        throw FatalStartup{QString::fromStdString(prepared.problem),
                           QString::fromStdString(prepared.detail)};
    return prepared.folder;
}

} // namespace

// hive is declared before key, so it already exists when openMainKey assigns it. The data folder
// is prepared only after the hive has opened, so a hive failure never touches the folder.
ProgramStore::ProgramStore(const std::filesystem::path& hiveFile, const Clock& clock)
    : key(openMainKey(hiveFile, hive)), dates(clock), dataFolder(openDataFolder())
{
}

} // namespace plumtick
