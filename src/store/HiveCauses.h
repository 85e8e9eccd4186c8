#pragma once

// What is wrong with a hive's file, in the user's words, and the reads that
// find out. Shared by the database (Hive.cpp) and the following of the file at
// its path (HiveFile.cpp, HiveRecovery.cpp); nothing outside the store uses it.

#include <filesystem>
#include <string>

struct sqlite3;

namespace plumtick::hivecheck {

// What is wrong with the file after SQLite answered rc. With the hive's file, a
// failure to open or write is first looked for in its side files.
std::string causeOf(sqlite3* db, int rc, const std::filesystem::path& file = {});

// What keeps the open file from being used as a hive, or nothing. Nothing is
// written to find out: a foreign or damaged file stays as it is.
std::string unusableCause(sqlite3* db, bool checkWritable, const std::filesystem::path& file = {});

// All rows of a statement, columns joined by '|' and rows by ';'; rc is
// SQLITE_OK when every row was read.
std::string rowsText(sqlite3* db, const char* sql, int& rc);

// Whether the file holds the documented tables, as a script may make them.
bool holdsDocumentedLayout(sqlite3* db);

} // namespace plumtick::hivecheck
