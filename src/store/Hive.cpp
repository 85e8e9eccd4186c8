#include "store/Hive.h"

#include "platform/PrivateFiles.h"
#include "store/HiveCauses.h"
#include "store/RegKey.h"
#include "store/RegistryError.h"
#include "store/Transaction.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plumtick {

namespace {

using hivecheck::causeOf;
using hivecheck::holdsDocumentedLayout;
using hivecheck::rowsText;
using hivecheck::unusableCause;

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

using Kind = RegistryError::Kind;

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
