/*
 * Exercises the hive store against a real SQLite file: creating it, value types and their error
 * kinds, and sharing it with a second connection. It also covers files refused as no hive, open
 * failures that name path and cause, symbolic links, a script-made layout, transactions and read
 * scopes. RawDb opens its own connection on the file and stands for another process, reading or
 * locking it directly. The fork helpers run Hive::open in a child whose user, capabilities or
 * mounts were reduced first. That way the test process keeps its own rights, and the child's
 * verdict comes back through a pipe.
 */
#include "store/Hive.h"

#include "TempDir.h"
#include "store/ReadScope.h"
#include "store/RegKey.h"
#include "store/RegistryError.h"
#include "store/Transaction.h"
#include "store/ValueNames.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <linux/capability.h>
#include <optional>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace plumtick;
using Kind = RegistryError::Kind;

namespace {

// Whole file as a string, used to show that a refused or failed open left its bytes unchanged.
std::string fileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A second connection, as another process would have.
struct RawDb {
    explicit RawDb(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db); }
    ~RawDb() { sqlite3_close(db); }
    // Runs one query and joins the first column of every row with ';', writing NULL for a null
    // cell; two rows 'a' and 'b' give "a;b", and no rows give an empty string.
    std::string text(const char* sql)
    {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        std::string out;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            if (!out.empty())
                out += ';';
            const auto* t = sqlite3_column_text(stmt, 0);
            out += t ? reinterpret_cast<const char*>(t) : "NULL";
        }
        sqlite3_finalize(stmt);
        return out;
    }
    // Returns sqlite3_exec's result code so tests can assert SQLITE_OK; several statements
    // separated by ';' run in the one call.
    int exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    sqlite3* db = nullptr;
};

// Returns the kind of RegistryError that opening throws; if opening succeeds it records a test
// failure and returns Missing, a kind none of its callers expects.
Kind openFailure(const std::filesystem::path& file)
{
    try {
        Hive::open(file);
    } catch (const RegistryError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "opening " << file << " succeeded";
    return Kind::Missing;
}

// Returns the error text of a failed open, or the word opened on success, so an expectation on the
// text fails visibly either way.
std::string openError(const std::filesystem::path& file)
{
    try {
        Hive::open(file);
    } catch (const RegistryError& e) {
        return e.what();
    }
    return "opened";
}

// Opens the hive in a child process after stage has run there; nothing when
// the machine does not let the child stage its case.
std::optional<std::string> openErrorInChild(const std::filesystem::path& file,
                                            const std::function<bool()>& stage)
{
    // The pipe carries a marker from child to parent: '=' followed by the error text when staging
    // worked, or '-' alone when it did not.
    int fds[2];
    if (pipe(fds) != 0)
        return "no pipe";
    // The child stages and opens, so changed user ids, dropped capabilities or a private mount
    // namespace never reach the test process itself.
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string what = stage() ? "=" + openError(file) : "-";
        [[maybe_unused]] auto n = write(fds[1], what.data(), what.size());
        // _exit ends the child without running exit handlers or flushing the stdio buffers it
        // copied from the parent.
        _exit(0);
    }
    close(fds[1]);
    std::string what;
    char chunk[256];
    // Reads until end of file, which comes once the child has ended and its write end is closed;
    // the parent closed its own write end first so that end of file can arrive.
    for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) > 0;)
        what.append(chunk, size_t(n));
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    // No text, or a '-', means the child could not stage its case; returning nothing lets the
    // caller pass over it.
    if (what.empty() || what[0] != '=')
        return std::nullopt;
    return what.substr(1);
}

// Opens the hive in a child process that cannot write where it should:
// another user when the tests run as root, which may write anywhere.
std::string openErrorWithoutRights(const std::filesystem::path& file,
                                   const std::filesystem::path& folderToLock)
{
    const auto what = openErrorInChild(file, [&] {
        // As root the child takes another group and then another user id, group first, since after
        // setuid it could no longer change its group.
        if (geteuid() == 0)
            return setgid(65534) == 0 && setuid(65534) == 0;
        // For an ordinary user, a folder mode of read and enter only is enough to stop new files
        // there.
        return chmod(folderToLock.c_str(), 0500) == 0;
    });
    // Restores the folder's mode in the parent whether or not the child changed it, so later steps
    // can write there again.
    chmod(folderToLock.c_str(), 0700);
    // A child that could not drop rights yields a text that matches none of the expected errors,
    // so the test fails rather than passing over.
    return what.value_or("cannot drop rights");
}

// Root may write into any folder; without these rights a folder's mode stops
// this process as it stops a user. For a child process that ends soon after.
bool withoutRightsOverride()
{
    // A process that is not root has no such override to lose.
    if (geteuid() != 0)
        return true;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[2]{};
    if (syscall(SYS_capget, &header, caps) != 0)
        return false;
    // Clears both rights from the effective set only; the first data word holds capabilities 0 to
    // 31, which covers both of them.
    caps[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    return syscall(SYS_capset, &header, caps) == 0;
}

// The folder as a read-only file system, in a mount namespace of the calling
// process alone; it needs the right to mount. For a child process.
bool readOnlyFileSystem(const std::filesystem::path& folder)
{
    // The order matters: a new namespace first, then every mount marked private so the binds below
    // do not spread to other namespaces, then the folder bound onto itself, then that bind
    // remounted read-only, since a bind cannot be made read-only in the call that creates it.
    return unshare(CLONE_NEWNS) == 0 &&
           mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

// Fixture giving every test its own temporary folder; the hive sits two folders below it, so
// opening has to create them.
class HiveTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::filesystem::path file = dir / "cfg" / "Plumtick" / "registry.db";
};

} // namespace

TEST_F(HiveTest, CreatesTheHiveWithItsSchemaAndKeys)
{
    auto hive = Hive::open(file);
    hive->openKey(std::string(MainKeyPath));
    hive->openKey(std::string(LockKeyPath));

    RawDb raw(file);
    // WAL mode is kept in the file itself, so a fresh connection reports it too.
    EXPECT_EQ(raw.text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.text("PRAGMA user_version"), "1");
    EXPECT_EQ(raw.text("SELECT name FROM sqlite_schema WHERE type='table' ORDER BY name"),
              "reg_key;reg_value");
    EXPECT_EQ(raw.text("SELECT path FROM reg_key ORDER BY path"),
              "Software\\Microsoft\\PK;Software\\Plumtick");
}

TEST_F(HiveTest, ValuesKeepTheirTypesAndRegistryErrorRules)
{
    auto hive = Hive::open(file);
    RegKey key = hive->openKey(std::string(MainKeyPath));

    // Names are built from a stem and a number; the reads below use the literal names, so they
    // also pin what valueName produces.
    key.writeText(valueName(stem::Message, 10), "Dentysta o 18:30 — zażółć");
    key.writeNumber(valueName(stem::Mode, 10), -7);
    key.writeFlag(valueName(stem::Wednesday, 10), true);
    key.writeExpandText("Expand", "%HOME%");

    EXPECT_EQ(key.readText("Wiadomość 10"), "Dentysta o 18:30 — zażółć");
    EXPECT_EQ(key.readNumber("Tryb 10"), -7);
    EXPECT_TRUE(key.readFlag("Śr 10"));
    EXPECT_EQ(key.readText("Expand"), "%HOME%");
    EXPECT_FALSE(key.exists("Tryb 1"));
    EXPECT_TRUE(key.exists("TRYB 10")) << "names compare without regard to case";

    // Missing text is empty; missing number or flag is an error.
    EXPECT_EQ(key.readText("Wiadomość 3"), "");
    // Returns the kind of RegistryError the read throws, or HiveUnusable, a kind none of the
    // checks below expects, when it throws nothing.
    auto kindOf = [](auto&& read) {
        try {
            read();
        } catch (const RegistryError& e) {
            return e.kind();
        }
        return Kind::HiveUnusable;
    };
    EXPECT_EQ(kindOf([&] { key.readNumber("Tryb 3"); }), Kind::Missing);
    EXPECT_EQ(kindOf([&] { key.readFlag("Pn 3"); }), Kind::Missing);
    // readText accepts the expand-text value written above but refuses a number; readFlag refuses
    // that same expand text.
    EXPECT_EQ(kindOf([&] { key.readText("Tryb 10"); }), Kind::WrongType);
    EXPECT_EQ(kindOf([&] { key.readNumber("Wiadomość 10"); }), Kind::WrongType);
    EXPECT_EQ(kindOf([&] { key.readFlag("Expand"); }), Kind::WrongType);

    // Overwriting changes the type; deleting reports whether something went.
    key.writeText("Tryb 10", "1");
    EXPECT_EQ(key.readText("Tryb 10"), "1");
    EXPECT_TRUE(key.deleteValue("Tryb 10"));
    EXPECT_FALSE(key.deleteValue("Tryb 10"));

    RawDb raw(file);
    // A flag is stored as type 4 with the integer 1, the same form the raw insert elsewhere uses
    // for a number; the query joins type, SQLite storage class and data with slashes.
    EXPECT_EQ(raw.text("SELECT type || '/' || typeof(data) || '/' || data FROM reg_value "
                       "WHERE name = 'Śr 10'"),
              "4/integer/1");
}

TEST_F(HiveTest, KeysAreSeparate)
{
    auto hive = Hive::open(file);
    RegKey main = hive->openKey(std::string(MainKeyPath));
    RegKey lockKey = hive->openKey(std::string(LockKeyPath));
    // Both keys' values live in the one reg_value table, told apart by the key column, so a write
    // under one must not show under the other.
    main.writeNumber("x 1", 1);
    EXPECT_FALSE(lockKey.exists("x 1"));
}

TEST_F(HiveTest, EveryWriteIsVisibleToAnotherConnectionAtOnce)
{
    auto hive = Hive::open(file);
    RegKey key = hive->openKey(std::string(MainKeyPath));
    // The write is committed before it returns, so a connection opened afterwards reads it at
    // once.
    key.writeText("Godzina 1", "17:45:00");

    RawDb other(file);
    EXPECT_EQ(other.text("SELECT data FROM reg_value WHERE name = 'Godzina 1'"), "17:45:00");

    // And what another process writes is read at the next read.
    ASSERT_EQ(other.exec("UPDATE reg_value SET data = '08:00:00' WHERE name = 'Godzina 1'"),
              SQLITE_OK);
    // The read goes to the file, not to a copy kept since the write, so it returns what the other
    // connection left.
    EXPECT_EQ(key.readText("Godzina 1"), "08:00:00");
}

TEST_F(HiveTest, AWriteWaitsWhileAnotherProcessHoldsTheFile)
{
    auto hive = Hive::open(file);
    RegKey key = hive->openKey(std::string(MainKeyPath));

    RawDb other(file);
    // BEGIN IMMEDIATE takes the write lock and keeps it until the thread commits after 300 ms, so
    // the Hive's write must wait for the file rather than fail on finding it busy.
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE; INSERT INTO reg_value VALUES "
                         "('Software\\Plumtick', 'Tryb 2', 4, 2)"),
              SQLITE_OK);
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.exec("COMMIT");
    });
    EXPECT_NO_THROW(key.writeText("Godzina 2", "06:00:00"));
    release.join();
    // Both the other connection's row and the Hive's own write are present, so neither write lost
    // the other.
    EXPECT_EQ(key.readNumber("Tryb 2"), 2);
    EXPECT_EQ(key.readText("Godzina 2"), "06:00:00");
}

TEST_F(HiveTest, AFileThatIsNoHiveIsRefusedAndLeftUntouched)
{
    // Most cases write the file directly rather than through Hive::open, so its folder is made by
    // hand.
    std::filesystem::create_directories(file.parent_path());
    struct Case {
        const char* what;
        const char* cause;
        std::function<void()> make;
    };
    // Each case builds a file that must be refused with HiveUnusable, untouched, and with an error
    // text of the path followed by the given cause.
    const Case cases[] = {
        {"plain text", ": not a database",
         [&] { std::ofstream(file, std::ios::binary) << std::string(5000, 'x'); }},
        {"newer schema", ": written by a newer version of Plumtick (schema 2)",
         [&] {
             RawDb raw(file);
             // A user_version above the 1 that Hive writes marks a newer schema and is refused,
             // even with a plausible table present.
             raw.exec("CREATE TABLE reg_key(path TEXT); PRAGMA user_version = 2;");
         }},
        {"someone else's database", ": not a Plumtick hive",
         [&] {
             RawDb raw(file);
             raw.exec("CREATE TABLE notes(body TEXT); INSERT INTO notes VALUES ('keep me');");
         }},
        {"the documented tables without their collation", ": not a Plumtick hive",
         [&] {
             RawDb raw(file);
             // The same tables as the documented layout but without COLLATE NOCASE, so names would
             // compare by case; that difference alone must be enough to refuse the file.
             raw.exec("CREATE TABLE reg_key (path TEXT PRIMARY KEY); CREATE TABLE reg_value (key "
                      "TEXT NOT NULL REFERENCES reg_key(path) ON DELETE CASCADE, name TEXT NOT "
                      "NULL, type INTEGER NOT NULL, data, PRIMARY KEY (key, name));");
         }},
        {"damaged pages", ": damaged",
         [&] {
             {
                 auto hive = Hive::open(file);
                 RegKey key = hive->openKey(std::string(MainKeyPath));
                 // 400 values of 200 bytes make the file large enough that the overwrite at offset
                 // 4096 lands inside written data.
                 for (int i = 0; i < 400; ++i)
                     key.writeText("Value " + std::to_string(i), std::string(200, 'a'));
             }
             std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
             // The header at the start of the file is left intact, so the file still opens as a
             // database and the damage has to be found in its pages.
             f.seekp(4096);
             f << std::string(3000, '\x7f');
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the file and the WAL and shared-memory side files a previous case may have left,
        // so each case starts from nothing.
        std::filesystem::remove(file);
        std::filesystem::remove(file.string() + "-wal");
        std::filesystem::remove(file.string() + "-shm");
        c.make();
        const std::string before = fileBytes(file);
        EXPECT_EQ(openFailure(file), Kind::HiveUnusable);
        // A refused file must not be converted, repaired or given a schema.
        EXPECT_EQ(fileBytes(file), before);
        // The error names the file and what is wrong with it.
        EXPECT_THAT(openError(file), ::testing::StartsWith(file.string() + c.cause));
    }
}

TEST_F(HiveTest, AnUnreachableFolderIsReported)
{
    // A plain file standing where a folder is needed on the path makes creating the hive's folders
    // fail.
    std::filesystem::create_directories(dir.path());
    std::ofstream(dir / "blocker") << "a file where a folder should be";
    EXPECT_EQ(openFailure(dir / "blocker" / "Plumtick" / "registry.db"), Kind::HiveUnusable);
}

TEST_F(HiveTest, AFileTheUserMayNotWriteIsReportedAsSuch)
{
    // A folder where the hive's folder cannot be made.
    EXPECT_THAT(openErrorWithoutRights(dir / "a" / "Plumtick" / "registry.db", dir.path()),
                ::testing::HasSubstr(": cannot create the folder (" +
                                     std::string(std::strerror(EACCES)) + ")"));
    // A hive the user may read but not write.
    Hive::open(file);
    // The first open made the folders and file with this process's own modes; opening the folders
    // to others for reading and entering, and the file for reading, lets a process under another
    // id reach and read the hive but not write it.
    for (auto f : {file.parent_path().parent_path(), file.parent_path(), dir.path()})
        chmod(f.c_str(), 0755);
    chmod(file.c_str(), 0644);
    EXPECT_EQ(openErrorWithoutRights(file, file.parent_path()),
              file.string() + ": cannot be opened for writing (" + std::strerror(EACCES) + ")");
}

// What the start-up reports names the path and the cause of the call that
// failed, not an error met later on the way.
TEST_F(HiveTest, AHiveThatCannotBeUsedNamesThePathAndTheCallThatFailed)
{
    // The hive is made and given one value here in the parent, so each child opens an existing
    // file and the byte comparison has real content.
    Hive::open(file)->openKey(std::string(MainKeyPath)).writeText("Godzina 1", "17:45:00");
    const std::filesystem::path folder = file.parent_path();
    const std::string before = fileBytes(file);
    // On a read-only mount, opening the file for writing fails with EROFS; with a folder that
    // takes no new entries, the file opens but its WAL side file cannot be made, so that case's
    // text names the side file.
    const struct {
        const char* what;
        std::function<bool()> stage; // in the child that opens the hive
        std::string error;
    } cases[] = {
        {"a read-only file system", [&] { return readOnlyFileSystem(folder); },
         file.string() + ": cannot be opened for writing (" + std::strerror(EROFS) + ")"},
        {"a folder that takes no new file",
         [&] { return chmod(folder.c_str(), 0500) == 0 && withoutRightsOverride(); },
         file.string() + ": its side file " + file.string() + "-wal cannot be created (" +
             std::strerror(EACCES) + ")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto error = openErrorInChild(file, c.stage);
        // chmod in a child changes the shared folder, so the parent restores its mode after every
        // case, whether or not the child staged it.
        chmod(folder.c_str(), 0700);
        // A child that could not stage its case, for lack of mount rights for example, makes it
        // pass over with a note instead of failing.
        if (!error) {
            std::cerr << "[ note ] the machine cannot stage " << c.what << "; passed over\n";
            continue;
        }
        EXPECT_EQ(*error, c.error);
        EXPECT_EQ(fileBytes(file), before);
    }
}

// A hive reached through a link to an existing file goes on working; a link
// that leads nowhere is refused, naming the link and where it leads, and
// nothing is made at its end: an empty hive there would hide the reminders
// of a drive not mounted yet or a file that was moved.
TEST_F(HiveTest, ALinkIsFollowedOnlyToAnExistingFile)
{
    // The real hive lives in another folder and is made and written through its own path first.
    const std::filesystem::path elsewhere = dir / "sync" / "registry.db";
    Hive::open(elsewhere)->openKey(std::string(MainKeyPath)).writeText("Godzina 2", "07:30:00");
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::create_symlink(elsewhere, file);
    {
        auto hive = Hive::open(file);
        RegKey key = hive->openKey(std::string(MainKeyPath));
        EXPECT_EQ(key.readText("Godzina 2"), "07:30:00");
        key.writeText("Godzina 3", "08:00:00");
    }
    // Opening and writing through the link leaves the link in place rather than replacing it with
    // a file.
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_EQ(Hive::open(elsewhere)->openKey(std::string(MainKeyPath)).readText("Godzina 3"),
              "08:00:00");

    std::filesystem::remove(file);
    const std::filesystem::path moved = dir / "sync" / "moved.db";
    std::filesystem::create_symlink(moved, file);
    EXPECT_EQ(openError(file),
              file.string() + ": a symbolic link to " + moved.string() + ", which does not exist");
    // symlink_status looks at the missing target path itself, so this shows nothing at all, not
    // even a link, was made there.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(moved)));
    EXPECT_TRUE(std::filesystem::is_symlink(file));
}

TEST_F(HiveTest, AHiveMadeByAScriptToTheDocumentedLayoutIsTakenIntoUse)
{
    std::filesystem::create_directories(file.parent_path());
    {
        // Word for word as the layout is documented, without a schema version.
        RawDb raw(file);
        // The script sets no schema version, so the file keeps SQLite's default user_version of 0,
        // yet Hive::open must take it because its tables match the layout exactly, collations
        // included.
        ASSERT_EQ(raw.exec(R"sql(
CREATE TABLE reg_key   (path TEXT PRIMARY KEY COLLATE NOCASE);
CREATE TABLE reg_value (
  key  TEXT NOT NULL COLLATE NOCASE REFERENCES reg_key(path) ON DELETE CASCADE,
  name TEXT NOT NULL COLLATE NOCASE,
  type INTEGER NOT NULL,          -- 1 REG_SZ, 2 REG_EXPAND_SZ, 4 REG_DWORD
  data,                           -- TEXT (UTF-8) for 1 and 2, INTEGER for 4
  PRIMARY KEY (key, name));
INSERT INTO reg_key VALUES ('Software\Plumtick');
INSERT INTO reg_value VALUES ('Software\Plumtick', 'Godzina 2', 1, '07:30:00');
INSERT INTO reg_value VALUES ('Software\Plumtick', 'Tryb 2', 4, 2);
)sql"),
                  SQLITE_OK);
    }
    auto hive = Hive::open(file);
    RegKey key = hive->openKey(std::string(MainKeyPath));
    EXPECT_EQ(key.readText("Godzina 2"), "07:30:00");
    // The upper-case name finds the value through the script's NOCASE collation.
    EXPECT_EQ(key.readNumber("TRYB 2"), 2);
    key.writeText("Data rozp. 2", "12/14/26");
    RawDb raw(file);
    // Opening raises the version to 1 and keeps both rows the script inserted beside the one
    // written here, three in all.
    EXPECT_EQ(raw.text("PRAGMA user_version"), "1");
    EXPECT_EQ(raw.text("SELECT count(*) FROM reg_value"), "3");
}

TEST_F(HiveTest, ATransactionCommitsAtItsEndAndNestedScopesJoinIt)
{
    auto hive = Hive::open(file);
    RegKey key = hive->openKey(std::string(MainKeyPath));
    RawDb other(file);
    {
        // A Transaction is taken on the key; the nested one on the same key joins this one instead
        // of committing when its own scope ends.
        Transaction change(key);
        key.writeText("Godzina 1", "17:45:00");
        {
            Transaction inner(key);
            key.writeNumber("Tryb 1", 1);
        }
        // The other connection sees no rows, not even the write made before the inner scope
        // opened.
        EXPECT_EQ(other.text("SELECT count(*) FROM reg_value"), "0")
            << "nothing is seen before the outer scope ends";
        EXPECT_EQ(key.readNumber("Tryb 1"), 1) << "the change sees its own writes";
    }
    // Both writes arrive together once the outer Transaction is destroyed.
    EXPECT_EQ(other.text("SELECT count(*) FROM reg_value"), "2");
}

TEST_F(HiveTest, AnErrorAnywhereInATransactionUndoesAllOfIt)
{
    auto hive = Hive::open(file);
    RegKey key = hive->openKey(std::string(MainKeyPath));
    key.writeText("Wiadomość 1", "old");
    RawDb other(file);
    // The trigger, created through the other connection, aborts only inserts named 'Tryb 1', so a
    // single chosen write can be made to fail.
    ASSERT_EQ(other.exec("CREATE TRIGGER refuse BEFORE INSERT ON reg_value WHEN NEW.name = "
                         "'Tryb 1' BEGIN SELECT RAISE(ABORT, 'refused'); END;"),
              SQLITE_OK);

    // An exception that leaves the scope.
    EXPECT_THROW(
        {
            Transaction change(key);
            key.writeText("Wiadomość 1", "new");
            throw std::runtime_error("the user's input was wrong after all");
        },
        std::runtime_error);
    // The exception left the scope, so the Transaction's destructor undid the write made inside
    // it.
    EXPECT_EQ(key.readText("Wiadomość 1"), "old");

    // A refused write whose error is caught inside: the later writes are
    // refused too, and the end of the scope rolls back.
    {
        Transaction change(key);
        key.writeText("Wiadomość 1", "new");
        EXPECT_THROW(key.writeNumber("Tryb 1", 1), RegistryError);
        // After one refused write the transaction stays failed: a later write that would pass on
        // its own throws too.
        EXPECT_THROW(key.writeText("Godzina 1", "17:45:00"), RegistryError);
    }
    // Only the value written before either transaction remains, still with its old data.
    EXPECT_EQ(other.text("SELECT name || '=' || data FROM reg_value"), "Wiadomość 1=old");
    // The next change starts clean.
    {
        Transaction change(key);
        // The write refused inside the failed transaction is accepted here, so the failed state
        // ended with that scope.
        key.writeText("Godzina 1", "17:45:00");
    }
    EXPECT_TRUE(key.exists("Godzina 1"));
}

TEST_F(HiveTest, AReadScopeSeesNoStaleValueAfterItsOwnWriteAndNeverBlocksOnAnother)
{
    auto hive = Hive::open(file);
    RegKey key = hive->openKey(std::string(MainKeyPath));
    key.writeText("Data 1", "12/13/26");
    RawDb other(file);
    ReadScope reads(key);
    EXPECT_EQ(key.readText("Data 1"), "12/13/26");
    // Another process commits while the scope's snapshot is open: a write
    // from inside the scope neither fails nor loses the other's change.
    ASSERT_EQ(other.exec("INSERT INTO reg_value VALUES ('Software\\Plumtick', 'Skrypt', 1, 'x')"),
              SQLITE_OK);
    // The claim must see the other connection's commit and the current value, not the scope's
    // older snapshot; claiming a value already stored returns false, as the next line shows.
    EXPECT_TRUE(key.claimText("Data 1", "12/14/26"));
    EXPECT_FALSE(key.claimText("Data 1", "12/14/26")) << "already claimed";
    // The row the other connection inserted is visible after the claim, so the write moved the
    // key's reads past the old snapshot.
    EXPECT_TRUE(key.exists("Skrypt"));
    EXPECT_EQ(other.text("SELECT data FROM reg_value WHERE name = 'Data 1'"), "12/14/26")
        << "committed at once, though the read scope lives on";
    {
        // Pause lets the scope's snapshot go for its own lifetime; the read after it shows the
        // other connection's update.
        ReadScope::Pause pause(reads);
        ASSERT_EQ(other.exec("BEGIN IMMEDIATE; UPDATE reg_value SET data = 'y' WHERE name = "
                             "'Skrypt'; COMMIT;"),
                  SQLITE_OK);
    }
    EXPECT_EQ(key.readText("Skrypt"), "y");
}

TEST(HivePath, FollowsXdgConfigHome)
{
    // An absolute XDG_CONFIG_HOME is taken as the base of the hive's path.
    setenv("XDG_CONFIG_HOME", "/tmp/cfg-test", 1);
    EXPECT_EQ(defaultHiveFile(), std::filesystem::path("/tmp/cfg-test/Plumtick/registry.db"));
    // A relative XDG_CONFIG_HOME is passed over, and the path falls back to HOME followed by
    // .config.
    setenv("XDG_CONFIG_HOME", "relative", 1);
    setenv("HOME", "/home/ala", 1);
    EXPECT_EQ(defaultHiveFile(), std::filesystem::path("/home/ala/.config/Plumtick/registry.db"));
}
