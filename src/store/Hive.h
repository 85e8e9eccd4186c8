#pragma once

#include "store/Statement.h"

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;

namespace plumtick {

class RegKey;

// The user's hive: one SQLite file in WAL mode holding keys and typed values.
// A write outside a Transaction is committed when it returns; a change that
// writes several values runs inside one, so that a crash leaves all of it or
// none. Another process may use the file at the same time (busy timeout), as
// it could with the registry.
class Hive : public std::enable_shared_from_this<Hive> {
public:
    // The schema version this build writes; a file with a higher one is refused.
    static constexpr int SchemaVersion = 1;

    // Opens the file, creating it and its folder when missing. Throws
    // RegistryError(HiveUnusable) for a file that is not an SQLite database,
    // is damaged, has a newer schema version, cannot be written or cannot be
    // set up (disk full); such a file is left untouched. The error's text is
    // the file and its cause. A file made by hand to the documented layout
    // without a schema version is taken into use.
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
    friend class Transaction;
    friend class ReadScope;
    Hive(std::filesystem::path file, sqlite3* db);
    void checkUsable();
    bool holdsDocumentedLayout();
    void migrate();
    void prepare();
    [[noreturn]] void fail(int kind, const std::string& what);

    // Write transactions nest: the outermost one begins and ends the SQLite
    // transaction, and an error anywhere inside rolls all of it back.
    void beginWrite();
    void endWrite(bool commit);
    // A write may go on only while its transaction is whole.
    void checkWritable();
    void beginRead();
    void endRead();
    void openReadTransaction();
    void closeReadTransaction();
    bool exec(const char* sql);

    std::filesystem::path m_file;
    sqlite3* m_db = nullptr;
    std::unique_ptr<Statement> m_selectValue;
    std::unique_ptr<Statement> m_insertKey;
    std::unique_ptr<Statement> m_upsertValue;
    std::unique_ptr<Statement> m_deleteValue;
    std::unique_ptr<Statement> m_claimText;
    int m_writeDepth = 0;
    bool m_writeFailed = false;
    int m_readDepth = 0;
    bool m_readOpen = false;
};

// The hive file of this user: $XDG_CONFIG_HOME/Plumtick/registry.db.
std::filesystem::path defaultHiveFile();

} // namespace plumtick
