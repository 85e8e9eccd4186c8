#include "platform/InstanceLock.h"

#include "platform/PrivateFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plumtick {

bool isPrivateRuntimeFolder(const std::string& folder)
{
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 07777) == 0700;
}

// The kernel drops the lock with the process, so a copy that crashed leaves
// nothing stale behind. The descriptor is not inherited by the programs that
// reminders start, which would otherwise keep the lock after the end.
InstanceLock takeInstanceLock(const std::filesystem::path& file)
{
    InstanceLock lock;
    if (const int err = createPrivateFolders(file.parent_path()); err != 0) {
        lock.error = err;
        return lock;
    }
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        lock.error = errno;
        return lock;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        lock.fd = fd;
        return lock;
    }
    ::close(fd);
    lock.heldElsewhere = true;
    return lock;
}

bool isInstanceLockHeld(const std::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A shared lock is refused only while a copy holds the exclusive one.
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

} // namespace plumtick
