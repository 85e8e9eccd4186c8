/*
 * Reads one DWORD from a hive file through a read-only SQLite connection of its own, apart from
 * the open hive; every failure ends in an empty result.
 */
#include "store/HivePeek.h"

#include <sqlite3.h>
#include <string>

namespace plumtick {

std::optional<std::int32_t> peekNumber(const std::filesystem::path& hiveFile,
                                       std::string_view keyPath, std::string_view name)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(hiveFile, ec))
        return std::nullopt;
    sqlite3* db = nullptr;
    // Closed even on failure, since SQLite may still hand back a handle.
    if (sqlite3_open_v2(hiveFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return std::nullopt;
    }
    // Waits up to two seconds for another process's lock.
    sqlite3_busy_timeout(db, 2000);
    std::optional<std::int32_t> result;
    sqlite3_stmt* stmt = nullptr;
    // Type 4 is a DWORD; names compare without regard to case, as keys do.
    const char* sql = "SELECT data FROM reg_value WHERE key = ?1 COLLATE NOCASE "
                      "AND name = ?2 COLLATE NOCASE AND type = 4";
    // Only the first matching row counts; data that is not an integer leaves the result empty.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_bind_text(stmt, 1, keyPath.data(), int(keyPath.size()), SQLITE_TRANSIENT) ==
            SQLITE_OK &&
        sqlite3_bind_text(stmt, 2, name.data(), int(name.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) == SQLITE_INTEGER)
        result = static_cast<std::int32_t>(sqlite3_column_int64(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
}

} // namespace plumtick
