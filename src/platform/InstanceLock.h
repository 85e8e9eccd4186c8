#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace plumtick {

// The runtime folder takes the running copy's lock only when it is a folder
// of this user's alone (mode 0700), as the XDG rules ask: in any other folder
// another user could make and hold the lock and keep Plumtick from starting.
bool isPrivateRuntimeFolder(const std::string& folder);

// What taking the lock file's lock gave.
struct InstanceLock {
    // The open lock file, holding the lock; -1 when there is none.
    int fd = -1;
    // Another running copy holds the lock.
    bool heldElsewhere = false;
    // Why the lock file could not be made or opened (an errno value); 0 when
    // it could. Such a lock is not free: another copy may hold it.
    int error = 0;
};

// Opens the lock file (creating it 0600 and its folder 0700) and takes its
// lock without waiting. A symbolic link is never followed: it is a lock file
// that cannot be opened (ELOOP).
InstanceLock takeInstanceLock(const std::filesystem::path& file);

// Whether a running copy holds the lock now; the file is neither made nor
// followed when it is a link.
bool isInstanceLockHeld(const std::filesystem::path& file);

} // namespace plumtick
