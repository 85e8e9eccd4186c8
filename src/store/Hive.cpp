#include "store/Hive.h"

#include "store/RegKey.h"
#include "store/RegistryError.h"

#include <cstdlib>
#include <sqlite3.h>
#include <system_error>

namespace plumtick {

namespace {

constexpr int BusyTimeoutMs = 5000;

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

std::string errorText(sqlite3* db, const std::string& what)
{
    return what + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
}

// Runs one statement that returns at most one row and hands back its first
// column as text (empty when there is no row).
std::string scalarText(sqlite3* db, const char* sql, int& rc)
{
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    std::string result;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            if (auto* text = sqlite3_column_text(stmt, 0))
                result = reinterpret_cast<const char*>(text);
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return result;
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
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec)
        throw RegistryError(Kind::HiveUnusable,
                            "cannot create " + file.parent_path().string() + ": " + ec.message());

    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const std::string what = errorText(db, "cannot open " + file.string());
        sqlite3_close(db);
        throw RegistryError(Kind::HiveUnusable, what);
    }
    std::shared_ptr<Hive> hive(new Hive(file, db));
    hive->checkUsable();
    hive->migrate();
    hive->prepare();
    return hive;
}

Hive::Hive(std::filesystem::path file, sqlite3* db) : m_file(std::move(file)), m_db(db)
{
    sqlite3_busy_timeout(m_db, BusyTimeoutMs);
    sqlite3_extended_result_codes(m_db, 1);
}

Hive::~Hive()
{
    m_selectValue.reset();
    m_insertKey.reset();
    m_upsertValue.reset();
    m_deleteValue.reset();
    sqlite3_close(m_db);
}

void Hive::fail(int kind, const std::string& what) const
{
    throw RegistryError(static_cast<Kind>(kind), errorText(m_db, what));
}

// Nothing is written before the file has proved to be a sound database of a
// version this build understands: a foreign or damaged file stays as it is.
void Hive::checkUsable()
{
    int rc = SQLITE_OK;
    const std::string check = scalarText(m_db, "PRAGMA quick_check", rc);
    if (rc != SQLITE_OK)
        fail(int(Kind::HiveUnusable), m_file.string() + " is not a usable database");
    if (check != "ok")
        throw RegistryError(Kind::HiveUnusable, m_file.string() + " is damaged: " + check);

    const std::string version = scalarText(m_db, "PRAGMA user_version", rc);
    if (rc != SQLITE_OK)
        fail(int(Kind::HiveUnusable), "cannot read the schema version of " + m_file.string());
    if (std::atoi(version.c_str()) > SchemaVersion)
        throw RegistryError(Kind::HiveUnusable, m_file.string() +
                                                    " was written by a newer version (schema " +
                                                    version + ")");
    if (version == "0") {
        const std::string tables =
            scalarText(m_db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table'", rc);
        if (rc != SQLITE_OK || tables != "0")
            throw RegistryError(Kind::HiveUnusable,
                                m_file.string() + " holds a database that is not a Plumtick hive");
    }
}

// Each step brings the schema one version up inside one transaction; a step
// that fails rolls back and leaves the file as it was.
void Hive::migrate()
{
    const char* const steps[] = {SchemaV1};
    int rc = SQLITE_OK;
    int version = std::atoi(scalarText(m_db, "PRAGMA user_version", rc).c_str());
    for (; version < SchemaVersion; ++version) {
        std::string sql = "BEGIN IMMEDIATE;";
        sql += steps[version];
        sql += "PRAGMA user_version = " + std::to_string(version + 1) + ";COMMIT;";
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            const std::string what = errorText(m_db, "cannot prepare the hive " + m_file.string());
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw RegistryError(Kind::HiveUnusable, what);
        }
    }
    // WAL lets another process read while this one writes; NORMAL
    // synchronisation keeps every committed write across a crash of the program.
    if (sqlite3_exec(m_db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(int(Kind::HiveUnusable), "cannot set up " + m_file.string());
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
}

RegKey Hive::openKey(const std::string& path)
{
    auto use = m_insertKey->use();
    use.bind(1, path);
    if (use.step() != SQLITE_DONE)
        fail(int(Kind::WriteFailed), "cannot open the key " + path);
    return RegKey(shared_from_this(), path);
}

} // namespace plumtick
