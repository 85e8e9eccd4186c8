#include "platform/Paths.h"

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

DataFolder prepareDataFolder()
{
    const auto folder = dataFolder();
    if (!folder)
        return {{}, "Problem ... Run16 (CSIDL_APPDATA)"};
    std::error_code ec;
    std::filesystem::create_directories(*folder, ec);
    if (!ec && std::filesystem::is_directory(*folder, ec))
        return {*folder, {}};
    if (ec == std::errc::no_such_file_or_directory)
        return {*folder, "Problem ... Run16 (ENOENT)"};
    if (ec == std::errc::permission_denied)
        return {*folder, "Problem ... Run16 (EACCES)"};
    return {*folder, "Problem ... Run16"};
}

} // namespace plumtick
