#pragma once

#include <filesystem>
#include <optional>

namespace plumtick {

// $XDG_DATA_HOME/Plumtick (default ~/.local/share/Plumtick); nothing when
// neither XDG_DATA_HOME nor HOME gives a base folder.
std::optional<std::filesystem::path> dataFolder();

// The archive file in the data folder.
inline constexpr const char* ArchiveFileName = "Log.txt";

} // namespace plumtick
