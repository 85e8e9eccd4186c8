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

} // namespace plumtick
