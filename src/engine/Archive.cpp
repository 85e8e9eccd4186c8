#include "engine/Archive.h"

#include "engine/MessageLines.h"
#include "engine/Ports.h"
#include "language/Catalogue.h"
#include "platform/FileDescriptor.h"
#include "platform/Paths.h"
#include "platform/PrivateFiles.h"
#include "platform/WholeFile.h"
#include "store/DateRules.h"
#include "store/SlotSnapshot.h"
#include "store/ValueNames.h"
#include "store/Windows1250.h"

#include <cerrno>
#include <exception>
#include <fcntl.h>
#include <span>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace plumtick {

namespace {

constexpr std::string_view LineEnd = "\r\n";

// One write call for the whole entry; an interrupted call is retried from
// the start, since it wrote nothing.
ssize_t writeWhole(int fd, const std::string& bytes)
{
    ssize_t written;
    do
        written = ::write(fd, bytes.data(), bytes.size());
    while (written < 0 && errno == EINTR);
    return written;
}

} // namespace

Archive::Archive(const DateRules& dates, Alerts& alerts, const Catalogue& messages,
                 std::filesystem::path dataFolder)
    : m_dates(dates), m_alerts(alerts), m_messages(messages), m_dataFolder(std::move(dataFolder))
{
}

std::filesystem::path Archive::file() const
{
    return m_dataFolder.empty() ? std::filesystem::path() : m_dataFolder / ArchiveFileName;
}

void Archive::writeEntry(const SlotSnapshot& fired)
{
    // The slot's own time, not the moment of firing: a postponed note is
    // logged under the time the user set.
    const std::string time = utf8ToWindows1250(fired.text(stem::Time));
    std::string entry = utf8ToWindows1250(m_dates.today()) + " " + time.substr(0, 5);
    entry += LineEnd;
    const auto lines = splitMessageLines(fired.text(stem::Message));
    entry += utf8ToWindows1250(joinLines(lines, LineEnd));
    entry += LineEnd;
    entry += "---";
    entry += LineEnd;
    if (!append(entry))
        m_alerts.showAlert(m_messages(Message::CannotArchive));
}

bool Archive::append(const std::string& bytes) const
{
    // Never relative to whatever the working directory happens to be.
    if (m_dataFolder.empty() || m_dataFolder.is_relative())
        return false;
    if (createPrivateFolders(m_dataFolder) != 0)
        return false;
    // A new archive is the user's alone. Only a regular file is an archive: a
    // link is not followed, and a pipe or a device is opened without waiting
    // and then refused, since it would swallow the entries or block firing.
    const FileDescriptor file(
        ::open(this->file().c_str(),
               O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
    if (file.get() < 0)
        return false;
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    const off_t oldLength = status.st_size;

    // The user may have edited the file and left its last line open; the
    // entry must still start on a line of its own.
    std::string whole;
    if (oldLength > 0) {
        char last = 0;
        if (::pread(file.get(), &last, 1, oldLength - 1) != 1)
            return false;
        if (last != '\n')
            whole = LineEnd;
    }
    whole += bytes;

    // A full disk can take part of an entry. The archive is then cut back to
    // what it held, so that no torn entry stays at its end.
    if (writeWhole(file.get(), whole) == static_cast<ssize_t>(whole.size()))
        return true;
    int rc;
    do
        rc = ::ftruncate(file.get(), oldLength);
    while (rc != 0 && errno == EINTR);
    return false;
}

ArchiveText readArchiveText(const std::filesystem::path& file)
{
    // Read as the writer takes it: a regular file, never through a link, and
    // never waiting on a pipe.
    ArchiveText result;
    const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        result.status =
            errno == ENOENT ? ArchiveText::Status::Missing : ArchiveText::Status::Unreadable;
        return result;
    }
    result.status = ArchiveText::Status::Unreadable;
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return result;
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return result;
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    const std::string utf8 = windows1250ToUtf8(bytes);
    // CR LF becomes LF; a lone CR that the user typed stays.
    result.text.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i)
        if (!(utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n'))
            result.text += utf8[i];
    result.status = ArchiveText::Status::Read;
    return result;
}

ReadableArchive makeReadableArchive(const std::filesystem::path& file,
                                    const std::filesystem::path& folder)
{
    const ArchiveText archive = readArchiveText(file);
    if (archive.status != ArchiveText::Status::Read)
        return {ReadableArchive::Outcome::NoArchive, {}};
    if (folder.empty() || folder.is_relative() || createPrivateFolders(folder) != 0)
        return {ReadableArchive::Outcome::CannotWrite, {}};
    const std::filesystem::path copy = folder / ArchiveFileName;
    // Whatever is at the copy's place goes first, so that a link left there
    // is not written through.
    std::error_code ignored;
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(copy, ignored)))
        std::filesystem::remove(copy, ignored);
    const auto* data = reinterpret_cast<const unsigned char*>(archive.text.data());
    if (writeWholeFile(copy, std::span(data, archive.text.size()), 0600) != 0)
        return {ReadableArchive::Outcome::CannotWrite, {}};
    return {ReadableArchive::Outcome::Made, copy};
}

} // namespace plumtick
