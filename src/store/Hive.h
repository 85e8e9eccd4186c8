#pragma once

#include "store/Statement.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>

struct sqlite3;

namespace plumtick {

class RegKey;

// What the hive tells the program about its file while it runs; the windows
// show it to the user.
struct HiveNotice {
    enum class Kind {
        Recreated,      // the file was gone and was written again from the open hive
        CannotRecreate, // the file is gone and cannot be written again (cause)
        Unusable,       // the file put at the path cannot be used (cause); the open hive goes on
    };
    Kind kind;
    std::filesystem::path file;
    std::string cause;
};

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

    // Told when the file at the path is gone or unusable, and when it was
    // written again; called in the middle of the store's work, so the
    // handler only passes the notice on.
    void setNoticeHandler(std::function<void(const HiveNotice&)> handler)
    {
        m_notice = std::move(handler);
    }

    // While one lives, a wait for another process's lock is brief: the due
    // check looks again at its next round instead of holding the window.
    class BriefWait {
    public:
        explicit BriefWait(Hive& hive);
        ~BriefWait();
        BriefWait(const BriefWait&) = delete;
        BriefWait& operator=(const BriefWait&) = delete;

    private:
        std::shared_ptr<Hive> m_hive;
    };

private:
    friend class RegKey;
    friend class Transaction;
    friend class ReadScope;
    // A device and inode, and what else tells one state of a file from another.
    struct FileId {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        long long changed = 0; // nanoseconds of the last change
        bool sameFile(const FileId& other) const
        {
            return device == other.device && inode == other.inode;
        }
        bool operator==(const FileId& other) const = default;
    };

    Hive(std::filesystem::path file, sqlite3* db);
    void setUp();
    void checkUsable();
    void migrate();
    void prepare();
    void applyBusyTimeout();
    void rememberOpenFile();
    static std::optional<FileId> fileId(const std::string& path);

    // Before a transaction: is the file at the path still the one open?
    void followFile();
    void takeReplacement(const FileId& found);
    void recreate();
    // Closes the open connection and removes its side files, then opens the
    // file at the path; on failure goes on with a copy of what was open.
    void reopen();
    void closeConnection();
    void notify(HiveNotice::Kind kind, const std::string& cause);
    [[noreturn]] void fail(int kind, const std::string& what);

    // Write transactions nest: the outermost one begins and ends the SQLite
    // transaction, and an error anywhere inside rolls all of it back.
    void beginWrite();
    void endWrite(bool commit);
    // A write may go on only while its transaction is whole.
    void checkWritable();
    void settleJournal();
    void beginRead();
    void endRead();
    // A read on its own is a transaction of its own.
    void beforeSingleRead();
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
    int m_briefDepth = 0;
    std::optional<FileId> m_open; // the main file, when the hive is on one
    std::optional<FileId> m_wal;
    std::optional<FileId> m_shm;
    // A file at the path that was found unusable: looked at again only
    // once it changes.
    std::optional<FileId> m_refused;
    bool m_goneTold = false;
    std::function<void(const HiveNotice&)> m_notice;
};

// The hive file of this user: $XDG_CONFIG_HOME/Plumtick/registry.db.
std::filesystem::path defaultHiveFile();

} // namespace plumtick
