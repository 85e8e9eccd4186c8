#include "store/Hive.h"

#include "platform/PrivateFiles.h"
#include "store/RegKey.h"
#include "store/RegistryError.h"
#include "store/Transaction.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plumtick {

namespace {

constexpr int BusyTimeoutMs = 5000;
// Long enough for another process's single change, short enough that the
// window does not stall behind a lock held for longer.
constexpr int BriefBusyTimeoutMs = 200;

constexpr const char* SchemaV1 = R"sql(
CREATE TABLE reg_key   (path TEXT PRIMARY KEY COLLATE NOCASE);
CREATE TABLE reg_value (
  key  TEXT NOT NULL COLLATE NOCASE REFERENCES reg_key(path) ON DELETE CASCADE,
  name TEXT NOT NULL COLLATE NOCASE,
  type INTEGER NOT NULL,
  data,
  PRIMARY KEY (key, name));
)sql";

// The documented layout as SQLite describes it back: tables, columns (name,
// type, not null, place in the key), the keys' collations and the link
// between the tables. A file written by a script to that contract matches.
constexpr struct {
    const char* sql;
    const char* expected;
} DocumentedLayout[] = {
    {"SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite^_%' "
     "ESCAPE '^' ORDER BY name",
     "reg_key;reg_value"},
    {"SELECT name, upper(type), \"notnull\", pk FROM pragma_table_info('reg_key')",
     "path|TEXT|0|1"},
    {"SELECT name, upper(type), \"notnull\", pk FROM pragma_table_info('reg_value')",
     "key|TEXT|1|1;name|TEXT|1|2;type|INTEGER|1|0;data||0|0"},
    {"SELECT upper(coll) FROM pragma_index_xinfo((SELECT name FROM pragma_index_list('reg_key') "
     "WHERE origin = 'pk')) WHERE key = 1",
     "NOCASE"},
    {"SELECT upper(coll) FROM pragma_index_xinfo((SELECT name FROM "
     "pragma_index_list('reg_value') WHERE origin = 'pk')) WHERE key = 1 ORDER BY seqno",
     "NOCASE;NOCASE"},
    {"SELECT \"table\", \"from\", \"to\", upper(on_delete) FROM "
     "pragma_foreign_key_list('reg_value')",
     "reg_key|key|path|CASCADE"},
};

using Kind = RegistryError::Kind;

// What keeps the hive's side files (WAL mode keeps two beside it) from being
// opened for writing or made, as the system judges this process's rights and
// the file system; empty when nothing does. SQLite reports only the error of
// its last try to open them, often a retry for reading alone that finds no
// file, which would send the user looking for the wrong thing. Nothing is
// opened here, so that no lock SQLite holds on them is lost.
std::string sideFileProblem(const std::filesystem::path& file)
{
    // SQLite keeps them beside the file a link leads to.
    std::filesystem::path real = file;
    std::error_code ec;
    if (std::filesystem::is_symlink(file, ec))
        if (auto target = std::filesystem::canonical(file, ec); !ec)
            real = std::move(target);
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string side = real.string() + suffix;
        if (::faccessat(AT_FDCWD, side.c_str(), R_OK | W_OK, AT_EACCESS) == 0)
            continue;
        if (errno != ENOENT)
            return "its side file " + side + " cannot be opened for writing (" +
                   std::strerror(errno) + ")";
        const std::filesystem::path folder = real.has_parent_path() ? real.parent_path() : ".";
        if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
            return "its side file " + side + " cannot be created (" + std::strerror(errno) + ")";
    }
    return {};
}

// What is wrong with the file, in the user's words. With the hive's file, a
// failure to open or write is first looked for in its side files.
std::string causeOf(sqlite3* db, int rc, const std::filesystem::path& file = {})
{
    const int err = db ? sqlite3_system_errno(db) : 0;
    switch (rc & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
        if (!file.empty())
            if (std::string side = sideFileProblem(file); !side.empty())
                return side;
        break;
    default:
        break;
    }
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
        return "not a database";
    case SQLITE_CORRUPT:
        return "damaged";
    case SQLITE_FULL:
        return "disk full";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return "no permission";
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
        if (err == EACCES || err == EPERM || err == EROFS)
            return "no permission";
        if (err == ENOSPC || err == EDQUOT)
            return "disk full";
        if (err != 0)
            return std::string("cannot be read or written (") + std::strerror(err) + ")";
        break;
    case SQLITE_NOMEM:
        return "out of memory";
    case SQLITE_BUSY:
        return "in use by another program";
    default:
        break;
    }
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// All rows of a statement, columns joined by '|' and rows by ';'.
std::string rowsText(sqlite3* db, const char* sql, int& rc)
{
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    std::string result;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW)
            break;
        if (!result.empty())
            result += ';';
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            if (i > 0)
                result += '|';
            if (auto* text = sqlite3_column_text(stmt, i))
                result += reinterpret_cast<const char*>(text);
        }
    }
    if (rc == SQLITE_DONE)
        rc = SQLITE_OK;
    sqlite3_finalize(stmt);
    return result;
}

bool holdsDocumentedLayout(sqlite3* db)
{
    for (const auto& part : DocumentedLayout) {
        int rc = SQLITE_OK;
        if (rowsText(db, part.sql, rc) != part.expected || rc != SQLITE_OK)
            return false;
    }
    return true;
}

// What keeps the file from being used as a hive, or nothing. Nothing is
// written to find out: a foreign or damaged file stays as it is.
std::string unusableCause(sqlite3* db, bool checkWritable, const std::filesystem::path& file = {})
{
    int rc = SQLITE_OK;
    const std::string check = rowsText(db, "PRAGMA quick_check", rc);
    if (rc != SQLITE_OK)
        return causeOf(db, rc, file);
    if (check != "ok")
        return "damaged (" + check + ")";
    if (checkWritable && sqlite3_db_readonly(db, "main") == 1)
        return "no permission to write";

    const std::string version = rowsText(db, "PRAGMA user_version", rc);
    if (rc != SQLITE_OK)
        return causeOf(db, rc, file);
    if (std::atoi(version.c_str()) > Hive::SchemaVersion)
        return "written by a newer version of Plumtick (schema " + version + ")";
    if (version == "0") {
        const std::string tables =
            rowsText(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table'", rc);
        if (rc != SQLITE_OK)
            return causeOf(db, rc, file);
        if (tables != "0" && !holdsDocumentedLayout(db))
            return "not a Plumtick hive (it holds another program's tables)";
    }
    return {};
}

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

// SQLite opens a file it may not write for reading alone and fails later on
// with another error, so the hive is first tried as SQLite tries it: the
// cause is then that of this call. Only a regular file can be a hive; a
// named pipe or a device would hold SQLite's reads up. Empty when the file
// can be used.
std::string writableFileProblem(const std::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::string("cannot be opened for writing (") + std::strerror(errno) + ")";
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular ? std::string() : "not a regular file";
}

} // namespace

std::filesystem::path defaultHiveFile()
{
    std::filesystem::path base;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        base = config;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".config";
    else
        throw RegistryError(Kind::HiveUnusable, "neither XDG_CONFIG_HOME nor HOME is set");
    return base / "Plumtick" / "registry.db";
}

std::shared_ptr<Hive> Hive::open(const std::filesystem::path& file)
{
    const std::filesystem::path folder = file.parent_path();
    std::filesystem::path failedAt;
    if (const int err = createPrivateFolders(folder, &failedAt); err != 0)
        throw RegistryError(Kind::HiveUnusable, failedAt.string() + ": cannot create the folder (" +
                                                    pathErrorText(failedAt, err) + ")");
    // Only this user may read the reminders and the lock's password hash.
    // SQLite gives the side files the mode of the hive itself.
    for (const char* suffix : {"", "-wal", "-shm"})
        tightenPrivateFile(file.string() + suffix);
    // A link to a hive elsewhere (a synchronised folder, another disk) is
    // followed. One that leads nowhere is refused rather than given a new,
    // empty hive at its end: the file it named is most likely on a disk that
    // is not mounted yet, or was moved, and reminders kept in a new file there
    // would be hidden by the old one once the disk is back, or hide it. Nor
    // could the new file be made private on the way through the link.
    if (const auto target = danglingLinkTarget(file))
        throw RegistryError(Kind::HiveUnusable, file.string() + ": a symbolic link to " + *target +
                                                    ", which does not exist");
    if (const int err = createPrivateFile(file); err != 0)
        throw RegistryError(Kind::HiveUnusable,
                            file.string() + ": cannot be created (" + std::strerror(err) + ")");
    if (const std::string cause = writableFileProblem(file); !cause.empty())
        throw RegistryError(Kind::HiveUnusable, file.string() + ": " + cause);

    // The file is there now, made private above: SQLite never creates it,
    // with a mode of its own.
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const std::string what = file.string() + ": " + causeOf(db, rc, file);
        sqlite3_close(db);
        throw RegistryError(Kind::HiveUnusable, what);
    }
    std::shared_ptr<Hive> hive(new Hive(file, db));
    hive->setUp();
    return hive;
}

Hive::Hive(std::filesystem::path file, sqlite3* db) : m_file(std::move(file)), m_db(db)
{
    rememberOpenFile();
}

// A file deleted since the last transaction is written again before the
// program ends, so that nothing of the last changes is lost.
Hive::~Hive()
{
    try {
        followFile();
    } catch (...) {
    }
    closeConnection();
}

void Hive::setUp()
{
    applyBusyTimeout();
    sqlite3_extended_result_codes(m_db, 1);
    checkUsable();
    migrate();
    prepare();
    // The first read in WAL mode opens the side files; they are known from
    // then on as this file's own.
    int rc = SQLITE_OK;
    rowsText(m_db, "SELECT count(*) FROM reg_key", rc);
    // What a process that ended without closing the file left in the
    // journal goes into the file now. An empty journal is left alone: even
    // emptying it again would mark it changed for those who watch it.
    struct stat st {};
    if (::stat((m_file.string() + "-wal").c_str(), &st) == 0 && st.st_size > 0)
        settleJournal();
    m_wal = fileId(m_file.string() + "-wal");
    m_shm = fileId(m_file.string() + "-shm");
}

void Hive::applyBusyTimeout()
{
    sqlite3_busy_timeout(m_db, m_briefDepth > 0 ? BriefBusyTimeoutMs : BusyTimeoutMs);
}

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

void Hive::fail(int kind, const std::string& what)
{
    const int rc = sqlite3_extended_errcode(m_db);
    // The change this belongs to cannot be whole any more.
    if (m_writeDepth > 0)
        m_writeFailed = true;
    throw RegistryError(static_cast<Kind>(kind), what + ": " + causeOf(m_db, rc, m_file));
}

bool Hive::exec(const char* sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Nothing is written before the file has proved to be a sound database of a
// version this build understands: a foreign or damaged file stays as it is.
void Hive::checkUsable()
{
    if (const std::string cause = unusableCause(m_db, true, m_file); !cause.empty())
        throw RegistryError(Kind::HiveUnusable, m_file.string() + ": " + cause);
}

// Each step brings the schema one version up inside one transaction; a step
// that fails rolls back and leaves the file as it was. A file that already
// holds the documented tables without a version (made by a script) only
// receives the version.
void Hive::migrate()
{
    const char* const steps[] = {SchemaV1};
    int rc = SQLITE_OK;
    int version = std::atoi(rowsText(m_db, "PRAGMA user_version", rc).c_str());
    const bool adopt = version == 0 && holdsDocumentedLayout(m_db);
    for (; version < SchemaVersion; ++version) {
        std::string sql = "BEGIN IMMEDIATE;";
        if (!(adopt && version == 0))
            sql += steps[version];
        sql += "PRAGMA user_version = " + std::to_string(version + 1) + ";COMMIT;";
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            const std::string what =
                m_file.string() + ": " + causeOf(m_db, sqlite3_extended_errcode(m_db), m_file);
            exec("ROLLBACK");
            throw RegistryError(Kind::HiveUnusable, what);
        }
    }
    // WAL lets another process read while this one writes; NORMAL
    // synchronisation keeps every committed write across a crash of the program.
    if (sqlite3_exec(m_db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
        throw RegistryError(Kind::HiveUnusable,
                            m_file.string() + ": " +
                                causeOf(m_db, sqlite3_extended_errcode(m_db), m_file));
}

void Hive::prepare()
{
    m_selectValue = std::make_unique<Statement>(
        m_db, "SELECT type, data FROM reg_value WHERE key = ?1 AND name = ?2");
    m_insertKey =
        std::make_unique<Statement>(m_db, "INSERT OR IGNORE INTO reg_key(path) VALUES (?1)");
    m_upsertValue = std::make_unique<Statement>(
        m_db, "INSERT INTO reg_value(key, name, type, data) VALUES (?1, ?2, ?3, ?4) "
              "ON CONFLICT(key, name) DO UPDATE SET type = excluded.type, data = excluded.data");
    m_deleteValue =
        std::make_unique<Statement>(m_db, "DELETE FROM reg_value WHERE key = ?1 AND name = ?2");
    // Writes the text unless the value already is that text; the count of
    // changed rows tells who made the change.
    m_claimText = std::make_unique<Statement>(
        m_db, "INSERT INTO reg_value(key, name, type, data) VALUES (?1, ?2, 1, ?3) "
              "ON CONFLICT(key, name) DO UPDATE SET type = 1, data = excluded.data "
              "WHERE NOT (reg_value.type IN (1, 2) AND reg_value.data IS excluded.data)");
}

RegKey Hive::openKey(const std::string& path)
{
    Transaction change(*this);
    auto use = m_insertKey->use();
    use.bind(1, path);
    if (use.step() != SQLITE_DONE)
        fail(int(Kind::WriteFailed), "cannot open the key " + path);
    return RegKey(shared_from_this(), path);
}

void Hive::beginWrite()
{
    if (m_writeDepth > 0) {
        ++m_writeDepth;
        return;
    }
    // A write never upgrades a read transaction: its snapshot may be older
    // than another process's last commit, and SQLite would refuse it.
    closeReadTransaction();
    followFile();
    if (!exec("BEGIN IMMEDIATE")) {
        const std::string what = m_file.string() + ": cannot begin a change: " +
                                 causeOf(m_db, sqlite3_extended_errcode(m_db), m_file);
        if (m_readDepth > 0)
            openReadTransaction();
        throw RegistryError(Kind::WriteFailed, what);
    }
    m_writeDepth = 1;
    m_writeFailed = false;
}

void Hive::endWrite(bool commit)
{
    if (!commit)
        m_writeFailed = true;
    if (--m_writeDepth > 0)
        return;
    std::string failure;
    // SQLite may already have rolled back on its own (disk full, I/O error).
    if (!sqlite3_get_autocommit(m_db)) {
        if (!m_writeFailed && !exec("COMMIT"))
            failure = m_file.string() + ": cannot commit a change: " +
                      causeOf(m_db, sqlite3_extended_errcode(m_db), m_file);
        if (!sqlite3_get_autocommit(m_db))
            exec("ROLLBACK");
    } else if (!m_writeFailed) {
        failure = m_file.string() + ": a change was rolled back";
    }
    const bool committed = failure.empty() && !m_writeFailed;
    m_writeFailed = false;
    if (committed)
        settleJournal();
    if (m_readDepth > 0)
        openReadTransaction();
    if (!failure.empty() && commit)
        throw RegistryError(Kind::WriteFailed, failure);
}

// A committed change goes from the journal (the -wal file) into the file
// itself at once, and the journal is emptied. The file alone then holds every
// reminder: a copy of it is a whole backup, and a file the user puts in its
// place (renamed or copied over it) meets no journal of the old file's that
// SQLite would lay over it. Another process still reading holds the journal
// back; it is emptied after the next change then, and the window does not
// wait for it.
void Hive::settleJournal()
{
    sqlite3_busy_timeout(m_db, 0);
    sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    applyBusyTimeout();
}

void Hive::checkWritable()
{
    if (m_writeDepth > 0 && (m_writeFailed || sqlite3_get_autocommit(m_db))) {
        m_writeFailed = true;
        throw RegistryError(Kind::WriteFailed,
                            m_file.string() + ": an earlier write of this change failed");
    }
}

void Hive::beginRead()
{
    if (m_readDepth++ == 0 && m_writeDepth == 0) {
        followFile();
        openReadTransaction();
    }
}

void Hive::beforeSingleRead()
{
    if (m_readDepth == 0 && m_writeDepth == 0)
        followFile();
}

void Hive::endRead()
{
    if (--m_readDepth == 0)
        closeReadTransaction();
}

void Hive::openReadTransaction()
{
    // Deferred: the snapshot is taken by the first read. Without it the
    // reads simply go on one by one.
    m_readOpen = exec("BEGIN");
}

void Hive::closeReadTransaction()
{
    if (!m_readOpen)
        return;
    m_readOpen = false;
    if (!sqlite3_get_autocommit(m_db) && !exec("COMMIT"))
        exec("ROLLBACK");
}

Hive::BriefWait::BriefWait(Hive& hive) : m_hive(hive.shared_from_this())
{
    if (m_hive->m_briefDepth++ == 0)
        m_hive->applyBusyTimeout();
}

Hive::BriefWait::~BriefWait()
{
    if (--m_hive->m_briefDepth == 0)
        m_hive->applyBusyTimeout();
}

} // namespace plumtick
