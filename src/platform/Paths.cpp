#include "platform/Paths.h"

#include "platform/PrivateFiles.h"

#include <cerrno>
#include <cstdlib>

namespace plumtick {

std::optional<std::filesystem::path> dataFolder()
{
    // The XDG rules ignore a relative base folder.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return std::filesystem::path(data) / "Plumtick";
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
    if (!folder)
        return {{}, "Problem ... Run16 (CSIDL_APPDATA)"};
    const int err = createPrivateFolders(*folder);
    if (err == 0) {
        // An archive left readable by others by an earlier version is
        // made the user's alone.
        tightenPrivateFile(*folder / ArchiveFileName);
        return {*folder, {}};
    }
    if (err == ENOENT)
        return {*folder, "Problem ... Run16 (ENOENT)"};
    if (err == EACCES)
        return {*folder, "Problem ... Run16 (EACCES)"};
    return {*folder, "Problem ... Run16"};
}

} // namespace plumtick
