/*
 * Finds the program's data and cache folders from the XDG variables or HOME, and prepares the data
 * folder at start-up. prepareDataFolder creates the folder through createPrivateFolders, tightens
 * the archive inside it, and on failure still returns the intended folder, with a problem text
 * chosen by errno and a detail that names the path where creation stopped and why.
 */
#include "platform/Paths.h"

#include "platform/PrivateFiles.h"

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace plumtick {

std::optional<std::filesystem::path> dataFolder()
{
    // The XDG rules ignore a relative base folder.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return std::filesystem::path(data) / "Plumtick";
    // HOME must be absolute too; an empty or relative HOME gives no folder at all.
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::filesystem::path(home) / ".local" / "share" / "Plumtick";
    return std::nullopt;
}

std::optional<std::filesystem::path> cacheFolder()
{
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/')
        return std::filesystem::path(cache) / "Plumtick";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::filesystem::path(home) / ".cache" / "Plumtick";
    return std::nullopt;
}

DataFolder prepareDataFolder()
{
    const auto folder = dataFolder();
    // The folder stays empty here, so a caller must check problem before it uses folder.
    if (!folder)
        return {{},
                "Problem ... Run16 (CSIDL_APPDATA)",
                "neither XDG_DATA_HOME nor HOME is set to a full path"};
    // Filled with the level that failed: making /home/u/.local/share/Plumtick where /home/u/.local
    // cannot be made names /home/u/.local, not the target.
    std::filesystem::path failedAt;
    const int err = createPrivateFolders(*folder, &failedAt);
    if (err == 0) {
        // An archive left readable by others by an earlier version is
        // made the user's alone.
        tightenPrivateFile(*folder / ArchiveFileName);
        return {*folder, {}, {}};
    }
    std::string detail =
        failedAt.string() + ": cannot create the folder (" + pathErrorText(failedAt, err) + ")";
    // Only ENOENT and EACCES get problem texts of their own; every other errno takes the plain
    // one.
    if (err == ENOENT)
        return {*folder, "Problem ... Run16 (ENOENT)", std::move(detail)};
    if (err == EACCES)
        return {*folder, "Problem ... Run16 (EACCES)", std::move(detail)};
    return {*folder, "Problem ... Run16", std::move(detail)};
}

} // namespace plumtick
