#include "platform/PrivateFiles.h"
#include "store/Hive.h"
#include "store/HiveCauses.h"
#include "store/RegistryError.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

// Recovering the hive's file: writing it again from the open hive when it is
// gone, and taking a file put at the path into use without losing what is open.

namespace plumtick {

namespace {

using hivecheck::causeOf;

using Kind = RegistryError::Kind;

// The whole hive as it is now, into a new file beside the path (mode 0600),
// through SQLite's backup. The new file's name, or nothing with the cause.
std::optional<std::string> copyBeside(sqlite3* from, const std::filesystem::path& file,
                                      std::string& cause)
{
    std::string temp = file.string() + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        cause = std::string("cannot be written (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    ::close(fd);
    sqlite3* to = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &to, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(to, 1);
        sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
        rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_extended_errcode(to);
        sqlite3_backup_finish(backup);
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
        else if (backup)
            rc = sqlite3_extended_errcode(to);
    }
    if (rc != SQLITE_OK)
        cause = causeOf(to, rc);
    sqlite3_close(to);
    if (rc != SQLITE_OK) {
        ::unlink(temp.c_str());
        return std::nullopt;
    }
    return temp;
}

void syncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The file's text without the path in front, which a notice names itself.
std::string causeIn(const RegistryError& error, const std::filesystem::path& file)
{
    const std::string what = error.what();
    const std::string prefix = file.string() + ": ";
    return what.rfind(prefix, 0) == 0 ? what.substr(prefix.size()) : what;
}

} // namespace

void Hive::recreate()
{
    std::string cause;
    const std::filesystem::path folder = m_file.parent_path();
    std::optional<std::string> copy;
    std::filesystem::path failedAt;
    // A link whose file is gone is not replaced by a file of the hive's own,
    // as the start-up does not follow it either: the user is told, and the
    // file put back at its end is taken into use.
    if (const auto target = danglingLinkTarget(m_file))
        cause = "a symbolic link to " + *target + ", which does not exist";
    else if (const int err = createPrivateFolders(folder, &failedAt); err != 0)
        cause = "cannot create the folder " + failedAt.string() + " (" +
                pathErrorText(failedAt, err) + ")";
    else
        copy = copyBeside(m_db, m_file, cause);
    if (copy) {
        // Never over a file that has appeared meanwhile: that one is looked at
        // as a replacement.
        if (::renameat2(AT_FDCWD, copy->c_str(), AT_FDCWD, m_file.c_str(), RENAME_NOREPLACE) == 0) {
            syncFolder(folder);
            reopen();
            if (m_open)
                notify(HiveNotice::Kind::Recreated, {});
            return;
        }
        const int err = errno;
        ::unlink(copy->c_str());
        if (err == EEXIST) {
            if (const auto found = fileId(m_file))
                takeReplacement(*found);
            return;
        }
        cause = std::string("cannot be written (") + std::strerror(err) + ")";
    }
    if (!m_goneTold)
        notify(HiveNotice::Kind::CannotRecreate, cause);
    m_goneTold = true;
}

void Hive::reopen()
{
    // What is open now, kept aside until the file at the path is in use, so
    // that nothing is lost if it cannot be opened after all.
    sqlite3* kept = nullptr;
    int copied = sqlite3_open(":memory:", &kept);
    if (copied == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(kept, "main", m_db, "main");
        copied = backup ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
        sqlite3_backup_finish(backup);
    }
    if (copied != SQLITE_DONE) {
        sqlite3_close(kept);
        kept = nullptr;
    }
    if (!kept) {
        notify(HiveNotice::Kind::Unusable, "out of memory");
        return;
    }
    // The old connection goes first, with its side files, so that nothing of
    // it reaches the new file.
    closeConnection();
    const int rc = sqlite3_open_v2(m_file.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    rememberOpenFile();
    try {
        if (rc != SQLITE_OK)
            throw RegistryError(Kind::HiveUnusable,
                                m_file.string() + ": " + causeOf(m_db, rc, m_file));
        setUp();
        sqlite3_close(kept);
        m_refused.reset();
    } catch (const RegistryError& error) {
        m_refused = fileId(m_file);
        closeConnection();
        m_db = kept;
        applyBusyTimeout();
        sqlite3_extended_result_codes(m_db, 1);
        prepare();
        notify(HiveNotice::Kind::Unusable, causeIn(error, m_file));
    }
}

} // namespace plumtick
