#include "store/Hive.h"
#include "store/HiveCauses.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

// Following the file at the hive's path: which file is open, whether the one
// at the path is still it, and what is done when it is gone or another was put
// in its place.

namespace plumtick {

namespace {

using hivecheck::causeOf;
using hivecheck::unusableCause;

std::string immutableUri(const std::filesystem::path& file)
{
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        if (std::isalnum(c) || std::strchr("/-._~", c))
            uri += static_cast<char>(c);
        else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?immutable=1";
}

// Looks at a file without taking it into use. Immutable and read-only, SQLite
// takes no lock and leaves the side files at the path alone: they still
// belong to the hive that is open.
std::string probeCause(const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(immutableUri(file).c_str(), &db,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::string cause = rc != SQLITE_OK ? causeOf(db, rc) : unusableCause(db, false);
    sqlite3_close(db);
    if (cause.empty() && ::access(file.c_str(), W_OK) != 0)
        cause = "no permission to write";
    return cause;
}

} // namespace

void Hive::rememberOpenFile()
{
    m_open = fileId(m_file);
}

std::optional<Hive::FileId> Hive::fileId(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return FileId{st.st_dev, st.st_ino, st.st_size,
                  static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec};
}

// The side files at the path are the closed file's own when its file is no
// longer there: SQLite then leaves them behind, and would lay the changes
// they hold over whatever file it opens next at the path.
void Hive::closeConnection()
{
    m_selectValue.reset();
    m_insertKey.reset();
    m_upsertValue.reset();
    m_deleteValue.reset();
    m_claimText.reset();
    sqlite3_close(m_db);
    m_db = nullptr;
    const auto atPath = fileId(m_file);
    if (!m_open || !atPath || !m_open->sameFile(*atPath)) {
        for (const auto& [side, id] : {std::pair{m_file.string() + "-wal", m_wal},
                                       std::pair{m_file.string() + "-shm", m_shm}}) {
            const auto found = fileId(side);
            if (id && found && id->sameFile(*found))
                ::unlink(side.c_str());
        }
    }
    m_open.reset();
    m_wal.reset();
    m_shm.reset();
}

void Hive::notify(HiveNotice::Kind kind, const std::string& cause)
{
    if (m_notice)
        m_notice(HiveNotice{kind, m_file, cause});
}

void Hive::followFile()
{
    // Pages read earlier are not trusted: a file copied over this one keeps
    // its inode and leaves the journal alone, so SQLite itself would not
    // know that they are out of date.
    sqlite3_db_release_memory(m_db);
    const auto found = fileId(m_file);
    if (found) {
        if (m_open && m_open->sameFile(*found))
            return;
        m_goneTold = false;
        takeReplacement(*found);
        return;
    }
    // Any other reason not to see the file (a folder without rights) leaves
    // the hive as it is.
    if (errno == ENOENT || errno == ENOTDIR)
        recreate();
}

// A file that cannot be used is left as it is, as the start-up leaves it:
// the open hive goes on, and the file is looked at again once it changes.
void Hive::takeReplacement(const FileId& found)
{
    if (m_refused && *m_refused == found)
        return;
    const std::string cause = probeCause(m_file);
    if (!cause.empty()) {
        m_refused = found;
        notify(HiveNotice::Kind::Unusable, cause);
        return;
    }
    m_refused.reset();
    reopen();
}

} // namespace plumtick
