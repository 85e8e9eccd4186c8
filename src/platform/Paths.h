#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace plumtick {

// $XDG_DATA_HOME/Plumtick (default ~/.local/share/Plumtick); nothing when
// neither XDG_DATA_HOME nor HOME gives a base folder.
std::optional<std::filesystem::path> dataFolder();

// The start-up's data folder step: the folder is created when missing (0700),
// and an archive that others may read is made private. On failure, problem
// holds the start-up message that ends the program, and detail the path and
// the cause.
struct DataFolder {
    std::filesystem::path folder;
    std::string problem;
    std::string detail;
};
DataFolder prepareDataFolder();

// $XDG_CACHE_HOME/Plumtick (default ~/.cache/Plumtick): files the program
// makes again whenever it needs them; nothing without a base folder.
std::optional<std::filesystem::path> cacheFolder();

// The archive file in the data folder.
inline constexpr const char* ArchiveFileName = "Log.txt";

} // namespace plumtick
