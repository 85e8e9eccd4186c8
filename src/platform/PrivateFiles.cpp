/*
 * Makes folders and files that only the user may reach, and turns path errors into text for the
 * user. createPrivateFolders climbs to the first folder that exists and makes each missing level
 * 0700 on the way back down; createPrivateFile and tightenPrivateFile make or restrict files
 * without following links; danglingLinkTarget lets pathErrorText name where a broken link leads
 * instead of reporting a missing file.
 */
#include "platform/PrivateFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plumtick {

int createPrivateFolders(const std::filesystem::path& folder, std::filesystem::path* failedAt)
{
    // An empty path, the parent of a bare file name, is the current folder: nothing to make.
    if (folder.empty())
        return 0;
    // Records this level's folder; outer levels return the error unchanged, so failedAt keeps the
    // deepest path that failed.
    const auto failed = [&](int err) {
        if (failedAt)
            *failedAt = folder;
        return err;
    };
    struct stat st;
    // stat follows links, so a link to a folder counts as the folder; a file in the way is
    // ENOTDIR.
    if (::stat(folder.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) ? 0 : failed(ENOTDIR);
    if (errno != ENOENT)
        return failed(errno);
    // Stops at the root, whose parent is itself, and at a relative path's first part: for "a/b"
    // the climb ends at "a".
    if (folder.has_parent_path() && folder.parent_path() != folder)
        if (const int err = createPrivateFolders(folder.parent_path(), failedAt); err != 0)
            return err;
    // mkdir's mode goes through the umask, which may only take rights away.
    if (::mkdir(folder.c_str(), 0700) == 0)
        return 0;
    // EEXIST also comes from a dangling link standing at the path.
    if (errno != EEXIST)
        return failed(errno);
    // Made meanwhile by another process, or a link in the folder's place that
    // leads nowhere, which is no folder.
    if (::stat(folder.c_str(), &st) != 0)
        return failed(errno);
    return S_ISDIR(st.st_mode) ? 0 : failed(ENOTDIR);
}

int createPrivateFile(const std::filesystem::path& file)
{
    // O_CREAT with O_EXCL never opens what is already there, a link included, so an existing
    // file's mode is untouched.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST ? 0 : errno;
    ::close(fd);
    return 0;
}

void tightenPrivateFile(const std::filesystem::path& file)
{
    // O_NOFOLLOW refuses a link; O_NONBLOCK keeps a FIFO from blocking.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st;
    // Masking with 0700 also drops the set-id and sticky bits: 0644 becomes 0600.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        (st.st_mode & 077) != 0)
        ::fchmod(fd, st.st_mode & 0700);
    ::close(fd);
}

std::optional<std::string> danglingLinkTarget(const std::filesystem::path& path)
{
    struct stat st;
    // lstat looks at the link itself, not where it leads.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return std::nullopt;
    // Only ENOENT through the link means nothing is there; ELOOP or EACCES are not treated as
    // dangling.
    if (::stat(path.c_str(), &st) == 0 || errno != ENOENT)
        return std::nullopt;
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::read_symlink(path, ec);
    if (ec)
        return std::nullopt;
    return target.string();
}

std::string pathErrorText(const std::filesystem::path& path, int error)
{
    // The error value is ignored when the path is a dangling link.
    if (const auto target = danglingLinkTarget(path))
        return "a symbolic link to " + *target + ", which does not exist";
    return std::strerror(error);
}

} // namespace plumtick
