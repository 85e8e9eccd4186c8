#include "platform/WholeFile.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace plumtick {

namespace {

namespace fs = std::filesystem;

// A file name has at most 255 bytes; the temporary name adds a dot in front
// and a dot and six letters behind.
constexpr std::size_t NameRoom = 240;

int writeAll(int fd, std::span<const unsigned char> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return 0;
}

// A hidden name of the target's own, with letters nobody else chose; O_EXCL
// makes sure the file is new, so another name is tried when one is taken.
int createBeside(const fs::path& target, mode_t mode, fs::path& temporary)
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
    const std::string name = "." + target.filename().string().substr(0, NameRoom) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix(6, ' ');
        for (char& c : suffix)
            c = Letters[pick(random)];
        temporary = target.parent_path() / (name + suffix);
        const int fd =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Makes the new name itself durable; the file's bytes are already on disk, so
// a folder that cannot be synced does not undo the save.
void syncFolder(const fs::path& folder)
{
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

int writeWholeFile(const fs::path& file, std::span<const unsigned char> bytes, mode_t newFileMode)
{
    std::error_code ec;
    fs::path target = fs::canonical(file, ec);
    if (ec)
        target = file;
    struct stat earlier {};
    const bool replaces = ::stat(target.c_str(), &earlier) == 0;
    if (!replaces && errno != ENOENT)
        return errno;
    if (replaces && !S_ISREG(earlier.st_mode))
        return S_ISDIR(earlier.st_mode) ? EISDIR : EINVAL;

    fs::path temporary;
    const int fd = createBeside(target, newFileMode, temporary);
    if (fd < 0)
        return errno;
    struct stat created {};
    int err = ::fstat(fd, &created) == 0 ? 0 : errno;
    // The new bytes are the owner's alone until they are complete; then the
    // file takes the mode the earlier one had, or the one it was created with.
    if (err == 0 && ::fchmod(fd, S_IRUSR | S_IWUSR) != 0)
        err = errno;
    if (err == 0)
        err = writeAll(fd, bytes);
    if (err == 0 && replaces &&
        (earlier.st_uid != created.st_uid || earlier.st_gid != created.st_gid)) {
        // Only root may give a file away; anyone else saves a file of their own.
        [[maybe_unused]] const int given =
            ::fchown(fd, earlier.st_uid == created.st_uid ? uid_t(-1) : earlier.st_uid,
                     earlier.st_gid == created.st_gid ? gid_t(-1) : earlier.st_gid);
    }
    const mode_t mode = (replaces ? earlier.st_mode : created.st_mode) & 0777;
    if (err == 0 && ::fchmod(fd, mode) != 0)
        err = errno;
    if (err == 0 && ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err == 0 && ::rename(temporary.c_str(), target.c_str()) != 0)
        err = errno;
    if (err != 0) {
        ::unlink(temporary.c_str());
        return err;
    }
    syncFolder(target.parent_path());
    return 0;
}

} // namespace plumtick
