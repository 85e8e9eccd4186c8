#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The hive holds every reminder and the lock's password hash, the archive
// every message: folders and files the program makes are the user's alone
// (folders 0700, files 0600), whatever the umask.
namespace plumtick {

// Creates the folder and any missing folder above it with mode 0700; folders
// that exist are left as they are. 0 on success, else the errno of the call
// that failed, and failedAt (when given) names the path it was made on. A
// symbolic link to a folder counts as the folder; one that leads nowhere is
// a failure (ENOENT), as nothing can be made through it.
int createPrivateFolders(const std::filesystem::path& folder,
                         std::filesystem::path* failedAt = nullptr);

// Creates an empty file with mode 0600 when nothing is at the path yet; an
// existing file (or link) is left alone. 0 on success or when something is
// there, else the errno.
int createPrivateFile(const std::filesystem::path& file);

// Takes the group's and others' rights away from a file that grants any:
// only a regular file of this user, never through a symbolic link. Quietly
// does nothing otherwise.
void tightenPrivateFile(const std::filesystem::path& file);

// Where the symbolic link at the path leads, when it is one and nothing is
// there; nothing otherwise.
std::optional<std::string> danglingLinkTarget(const std::filesystem::path& path);

// The cause of an error met on the path, for the user: the system's text for
// it, or for a symbolic link that leads nowhere, where it leads (the error of
// a missing file would send the user looking for the wrong thing).
std::string pathErrorText(const std::filesystem::path& path, int error);

} // namespace plumtick
