/*
 * Keeps one real hive in a temporary folder of its own, opened both through the program's Hive and
 * through a plain SQLite connection on the same file. The single instance is made on first use and
 * lives for the whole process; clear empties the value table and the scratch folder before each
 * input. insertRaw reuses one prepared statement, and snapshot reads every row without the
 * program's own readers.
 */
#include "FuzzHive.h"

#include "FuzzCheck.h"
#include "store/ValueNames.h"

#include <cstdlib>
#include <sqlite3.h>
#include <system_error>

namespace plumtick::fuzz {

namespace fs = std::filesystem;

namespace {

fs::path makeTempFolder()
{
    std::string pattern = (fs::temp_directory_path() / "plumtick-fuzz-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so the string then names the folder it made; a failure
    // aborts.
    FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
    return pattern;
}

} // namespace

Stored storedText(std::string_view text)
{
    return {int(RegType::String), SQLITE_TEXT, std::string(text), 0, 0};
}

Stored storedNumber(int number)
{
    // The text is the decimal form because snapshot reads column 3 as text for every storage
    // class; for example 42 gives text "42" and integer 42, which compares equal to what snapshot
    // returns.
    return {int(RegType::Dword), SQLITE_INTEGER, std::to_string(number), number, 0};
}

FuzzHive& FuzzHive::instance()
{
    static FuzzHive hive;
    return hive;
}

// m_hive and m_mainKey are built from m_folder, so this relies on m_folder being declared before
// them.
FuzzHive::FuzzHive()
    : m_folder(makeTempFolder()), m_scratch(m_folder / "files"),
      m_hive(Hive::open(m_folder / "registry.db")),
      m_mainKey(m_hive->openKey(std::string(MainKeyPath)))
{
    FUZZ_CHECK(sqlite3_open_v2((m_folder / "registry.db").c_str(), &m_raw, SQLITE_OPEN_READWRITE,
                               nullptr) == SQLITE_OK);
    // Two connections share the file, so a write waits up to five seconds for the other's lock
    // instead of failing at once as busy.
    sqlite3_busy_timeout(m_raw, 5000);
    // The file is thrown away at the end: syncing it to the disk would only
    // slow every input down.
    exec("PRAGMA synchronous=OFF");
    FUZZ_CHECK(sqlite3_prepare_v2(m_raw,
                                  "INSERT OR REPLACE INTO reg_value(key, name, type, data) "
                                  "VALUES (?1, ?2, ?3, ?4)",
                                  -1, &m_insert, nullptr) == SQLITE_OK);
    fs::create_directory(m_scratch);
}

FuzzHive::~FuzzHive()
{
    // The statement is finalized before its connection closes, and the hive is released before its
    // folder is removed.
    sqlite3_finalize(m_insert);
    sqlite3_close(m_raw);
    m_hive.reset();
    std::error_code ec;
    fs::remove_all(m_folder, ec);
}

void FuzzHive::exec(const char* sql) const
{
    char* error = nullptr;
    if (sqlite3_exec(m_raw, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error ? error : "?");
        std::abort();
    }
}

void FuzzHive::clear()
{
    exec("DELETE FROM reg_value");
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(m_scratch, ec))
        fs::remove_all(entry.path(), ec);
}

void FuzzHive::insertRaw(std::string_view name, std::int64_t type, const Stored& data)
{
    sqlite3_stmt* stmt = m_insert;
    // With SQLITE_STATIC nothing is copied, so the bound buffers must outlive the step below,
    // which runs within this call.
    sqlite3_bind_text(stmt, 1, MainKeyPath.data(), int(MainKeyPath.size()), SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, name.data(), int(name.size()), SQLITE_STATIC);
    sqlite3_bind_int64(stmt, 3, type);
    switch (data.storageClass) {
    case SQLITE_INTEGER:
        sqlite3_bind_int64(stmt, 4, data.integer);
        break;
    case SQLITE_FLOAT:
        sqlite3_bind_double(stmt, 4, data.real);
        break;
    case SQLITE_TEXT:
        sqlite3_bind_text(stmt, 4, data.text.data(), int(data.text.size()), SQLITE_STATIC);
        break;
    case SQLITE_BLOB:
        sqlite3_bind_blob(stmt, 4, data.text.data(), int(data.text.size()), SQLITE_STATIC);
        break;
    default:
        sqlite3_bind_null(stmt, 4);
        break;
    }
    FUZZ_CHECK(sqlite3_step(stmt) == SQLITE_DONE);
    sqlite3_reset(stmt);
    // Clearing the bindings drops the pointers into the caller's name and data, which do not
    // outlive this call.
    sqlite3_clear_bindings(stmt);
}

Snapshot FuzzHive::snapshot() const
{
    sqlite3_stmt* stmt = nullptr;
    FUZZ_CHECK(sqlite3_prepare_v2(m_raw, "SELECT key, name, type, data FROM reg_value", -1, &stmt,
                                  nullptr) == SQLITE_OK);
    Snapshot result;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto column = [stmt](int i) {
            const auto* text = sqlite3_column_text(stmt, i);
            return text ? std::string(reinterpret_cast<const char*>(text),
                                      std::size_t(sqlite3_column_bytes(stmt, i)))
                        : std::string();
        };
        Stored value;
        value.type = sqlite3_column_int64(stmt, 2);
        value.storageClass = sqlite3_column_type(stmt, 3);
        if (value.storageClass == SQLITE_INTEGER)
            value.integer = sqlite3_column_int64(stmt, 3);
        if (value.storageClass == SQLITE_FLOAT)
            value.real = sqlite3_column_double(stmt, 3);
        // This is read for every storage class; for a NULL, sqlite3_column_text gives a null
        // pointer, which becomes an empty string.
        value.text = column(3);
        // The key joins path and name with one backslash, as in "Software\Plumtick\Godzina 3".
        result[column(0) + "\\" + column(1)] = value;
    }
    sqlite3_finalize(stmt);
    return result;
}

} // namespace plumtick::fuzz
