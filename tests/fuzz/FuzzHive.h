#pragma once

#include "store/Hive.h"
#include "store/RegKey.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace plumtick::fuzz {

// A value as the file holds it, read past the program's own reading code.
struct Stored {
    std::int64_t type = 0;
    int storageClass = 0; // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL
    std::string text;     // the data as SQLite gives it as text (empty for NULL)
    std::int64_t integer = 0; // with SQLITE_INTEGER only
    double real = 0;          // with SQLITE_FLOAT only

    bool operator==(const Stored&) const = default;
};

Stored storedText(std::string_view text);
Stored storedNumber(int number);

// Every value of the hive, by key path and name ("Software\Plumtick\Godzina 3").
using Snapshot = std::map<std::string, Stored>;

// A real hive in a temporary folder of its own, opened once per fuzzing
// process through the program's own code and emptied before each input.
// A second, plain connection looks at the file and writes rows the program
// would never write.
class FuzzHive {
public:
    static FuzzHive& instance();
    ~FuzzHive();
    FuzzHive(const FuzzHive&) = delete;
    FuzzHive& operator=(const FuzzHive&) = delete;

    // A folder for files of one input; emptied by clear().
    const std::filesystem::path& scratch() const { return m_scratch; }
    RegKey& mainKey() { return m_mainKey; }

    // Removes every value and every file of the last input.
    void clear();

    // Writes one row of the main key as it is: any type, any data. Rows
    // written between begin() and commit() reach the file together.
    void insertRaw(std::string_view name, std::int64_t type, const Stored& data);
    void begin() const { exec("BEGIN"); }
    void commit() const { exec("COMMIT"); }

    Snapshot snapshot() const;

private:
    FuzzHive();
    void exec(const char* sql) const;

    std::filesystem::path m_folder;
    std::filesystem::path m_scratch;
    std::shared_ptr<Hive> m_hive;
    RegKey m_mainKey;
    sqlite3* m_raw = nullptr;
    sqlite3_stmt* m_insert = nullptr;
};

} // namespace plumtick::fuzz
