#include "store/Hive.h"

#include "TempDir.h"
#include "store/RegKey.h"
#include "store/RegistryError.h"
#include "store/ValueNames.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>
#include <thread>

using namespace plumtick;
using Kind = RegistryError::Kind;

namespace {

std::string fileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A second connection, as another process would have.
struct RawDb {
    explicit RawDb(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db); }
    ~RawDb() { sqlite3_close(db); }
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
    int exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    sqlite3* db = nullptr;
};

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

    key.writeText(valueName(stem::Wiadomosc, 10), "Dentysta o 18:30 — zażółć");
    key.writeNumber(valueName(stem::Tryb, 10), -7);
    key.writeFlag(valueName(stem::Sr, 10), true);
    key.writeExpandText("Expand", "%HOME%");

    EXPECT_EQ(key.readText("Wiadomość 10"), "Dentysta o 18:30 — zażółć");
    EXPECT_EQ(key.readNumber("Tryb 10"), -7);
    EXPECT_TRUE(key.readFlag("Śr 10"));
    EXPECT_EQ(key.readText("Expand"), "%HOME%");
    EXPECT_FALSE(key.exists("Tryb 1"));
    EXPECT_TRUE(key.exists("TRYB 10")) << "names compare without regard to case";

    // Missing text is empty; missing number or flag is an error.
    EXPECT_EQ(key.readText("Wiadomość 3"), "");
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
    EXPECT_EQ(kindOf([&] { key.readText("Tryb 10"); }), Kind::WrongType);
    EXPECT_EQ(kindOf([&] { key.readNumber("Wiadomość 10"); }), Kind::WrongType);
    EXPECT_EQ(kindOf([&] { key.readFlag("Expand"); }), Kind::WrongType);

    // Overwriting changes the type; deleting reports whether something went.
    key.writeText("Tryb 10", "1");
    EXPECT_EQ(key.readText("Tryb 10"), "1");
    EXPECT_TRUE(key.deleteValue("Tryb 10"));
    EXPECT_FALSE(key.deleteValue("Tryb 10"));

    RawDb raw(file);
    EXPECT_EQ(raw.text("SELECT type || '/' || typeof(data) || '/' || data FROM reg_value "
                       "WHERE name = 'Śr 10'"),
              "4/integer/1");
}

TEST_F(HiveTest, KeysAreSeparate)
{
    auto hive = Hive::open(file);
    RegKey main = hive->openKey(std::string(MainKeyPath));
    RegKey lockKey = hive->openKey(std::string(LockKeyPath));
    main.writeNumber("x 1", 1);
    EXPECT_FALSE(lockKey.exists("x 1"));
}

TEST_F(HiveTest, EveryWriteIsVisibleToAnotherConnectionAtOnce)
{
    auto hive = Hive::open(file);
    RegKey key = hive->openKey(std::string(MainKeyPath));
    key.writeText("Godzina 1", "17:45:00");

    RawDb other(file);
    EXPECT_EQ(other.text("SELECT data FROM reg_value WHERE name = 'Godzina 1'"), "17:45:00");

    // And what another process writes is read at the next read.
    ASSERT_EQ(other.exec("UPDATE reg_value SET data = '08:00:00' WHERE name = 'Godzina 1'"),
              SQLITE_OK);
    EXPECT_EQ(key.readText("Godzina 1"), "08:00:00");
}

TEST_F(HiveTest, AWriteWaitsWhileAnotherProcessHoldsTheFile)
{
    auto hive = Hive::open(file);
    RegKey key = hive->openKey(std::string(MainKeyPath));

    RawDb other(file);
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE; INSERT INTO reg_value VALUES "
                         "('Software\\Plumtick', 'Tryb 2', 4, 2)"),
              SQLITE_OK);
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.exec("COMMIT");
    });
    EXPECT_NO_THROW(key.writeText("Godzina 2", "06:00:00"));
    release.join();
    EXPECT_EQ(key.readNumber("Tryb 2"), 2);
    EXPECT_EQ(key.readText("Godzina 2"), "06:00:00");
}

TEST_F(HiveTest, AFileThatIsNoHiveIsRefusedAndLeftUntouched)
{
    std::filesystem::create_directories(file.parent_path());
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"plain text", [&] { std::ofstream(file, std::ios::binary) << std::string(5000, 'x'); }},
        {"newer schema",
         [&] {
             RawDb raw(file);
             raw.exec("CREATE TABLE reg_key(path TEXT); PRAGMA user_version = 2;");
         }},
        {"someone else's database",
         [&] {
             RawDb raw(file);
             raw.exec("CREATE TABLE notes(body TEXT); INSERT INTO notes VALUES ('keep me');");
         }},
        {"damaged pages",
         [&] {
             {
                 auto hive = Hive::open(file);
                 RegKey key = hive->openKey(std::string(MainKeyPath));
                 for (int i = 0; i < 400; ++i)
                     key.writeText("Value " + std::to_string(i), std::string(200, 'a'));
             }
             std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
             f.seekp(4096);
             f << std::string(3000, '\x7f');
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(file);
        std::filesystem::remove(file.string() + "-wal");
        std::filesystem::remove(file.string() + "-shm");
        c.make();
        const std::string before = fileBytes(file);
        EXPECT_EQ(openFailure(file), Kind::HiveUnusable);
        EXPECT_EQ(fileBytes(file), before);
    }
}

TEST_F(HiveTest, AnUnreachableFolderIsReported)
{
    std::filesystem::create_directories(dir.path());
    std::ofstream(dir / "blocker") << "a file where a folder should be";
    EXPECT_EQ(openFailure(dir / "blocker" / "Plumtick" / "registry.db"), Kind::HiveUnusable);
}

TEST(HivePath, FollowsXdgConfigHome)
{
    setenv("XDG_CONFIG_HOME", "/tmp/cfg-test", 1);
    EXPECT_EQ(defaultHiveFile(), std::filesystem::path("/tmp/cfg-test/Plumtick/registry.db"));
    setenv("XDG_CONFIG_HOME", "relative", 1);
    setenv("HOME", "/home/ala", 1);
    EXPECT_EQ(defaultHiveFile(), std::filesystem::path("/home/ala/.config/Plumtick/registry.db"));
}
