#pragma once

#include "store/Statement.h"

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;

namespace plumtick {

class RegKey;

// The user's hive: one SQLite file in WAL mode holding keys and typed values.
// Every write is committed when it returns, and another process may use the
// file at the same time (busy timeout), as it could with the registry.
class Hive : public std::enable_shared_from_this<Hive> {
public:
    // The schema version this build writes; a file with a higher one is refused.
    static constexpr int SchemaVersion = 1;

    // Opens the file, creating it and its folder when missing. Throws
    // RegistryError(HiveUnusable) for a file that is not an SQLite database,
    // is damaged, or has a newer schema version; such a file is left untouched.
    static std::shared_ptr<Hive> open(const std::filesystem::path& file);

    ~Hive();
    Hive(const Hive&) = delete;
    Hive& operator=(const Hive&) = delete;

    // Opens a key by its full path below the hive's root (backslashes),
    // creating it when missing.
    RegKey openKey(const std::string& path);

    const std::filesystem::path& file() const { return m_file; }

private:
    friend class RegKey;
    Hive(std::filesystem::path file, sqlite3* db);
    void checkUsable();
    void migrate();
    void prepare();
    [[noreturn]] void fail(int kind, const std::string& what) const;

    std::filesystem::path m_file;
    sqlite3* m_db = nullptr;
    std::unique_ptr<Statement> m_selectValue;
    std::unique_ptr<Statement> m_insertKey;
    std::unique_ptr<Statement> m_upsertValue;
    std::unique_ptr<Statement> m_deleteValue;
};

// The hive file of this user: $XDG_CONFIG_HOME/Plumtick/registry.db.
std::filesystem::path defaultHiveFile();

} // namespace plumtick
