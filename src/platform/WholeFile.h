#pragma once

#include <filesystem>
#include <span>
#include <sys/types.h>

namespace plumtick {

// Writes a file whole, so that the path always holds either the earlier file
// or the complete new one: the bytes go into a file of a private name beside
// it, reach the disk, and only then take the earlier file's place. A file that
// is replaced keeps its mode; a new one gets newFileMode less the umask. A
// symbolic link is written through, as the file it names is replaced.
// Only a regular file is replaced: a folder, a device or a pipe at the path
// is a failure. 0 on success, else the errno; after a failure the path holds
// what it held before and no temporary file is left.
int writeWholeFile(const std::filesystem::path& file, std::span<const unsigned char> bytes,
                   mode_t newFileMode);

} // namespace plumtick
