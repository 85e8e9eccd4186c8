#include "store/HiveCauses.h"

#include "store/Hive.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace plumtick::hivecheck {

namespace {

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

} // namespace

std::string causeOf(sqlite3* db, int rc, const std::filesystem::path& file)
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

std::string unusableCause(sqlite3* db, bool checkWritable, const std::filesystem::path& file)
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

} // namespace plumtick::hivecheck
