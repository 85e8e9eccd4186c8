#pragma once

#include <filesystem>

// The hive holds every reminder and the lock's password hash, the archive
// every message: folders and files the program makes are the user's alone
// (folders 0700, files 0600), whatever the umask.
namespace plumtick {

// Creates the folder and any missing folder above it with mode 0700; folders
// that exist are left as they are. 0 on success, else the errno.
int createPrivateFolders(const std::filesystem::path& folder);

// Creates an empty file with mode 0600 when nothing is at the path yet; an
// existing file (or link) is left alone. 0 on success or when something is
// there, else the errno.
int createPrivateFile(const std::filesystem::path& file);

// Takes the group's and others' rights away from a file that grants any:
// only a regular file of this user, never through a symbolic link. Quietly
// does nothing otherwise.
void tightenPrivateFile(const std::filesystem::path& file);

} // namespace plumtick
