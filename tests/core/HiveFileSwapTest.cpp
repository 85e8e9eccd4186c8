// The hive's file replaced, deleted or spoilt while the program runs, on a
// real hive in a temporary folder: another process's backup renamed over it
// is taken into use (and nothing of the old file's journal reaches it), a
// deleted file is written again from the open hive and the user told once,
// and a file that cannot be used is left alone while the program goes on.

#include "EngineRig.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>
#include <sys/stat.h>

namespace plumtick::test {
namespace {

using ::testing::HasSubstr;
using Kind = HiveNotice::Kind;

std::string fileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A value as another process reads it from the file at the path now.
std::string onDisk(const std::filesystem::path& file, const std::string& name)
{
    sqlite3* db = nullptr;
    std::string value = "(none)";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT data FROM reg_value WHERE name = ?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return value;
}

class HiveFileSwapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rig.hive->setNoticeHandler([this](const HiveNotice& n) { notices.push_back(n); });
        // Slot 1 is due now and starts a program.
        rig.writeSlot(1, {.time = "17:00:00", .mode = 2, .message = "", .program = "/old"});
    }

    std::filesystem::path file() const { return rig.dir / "registry.db"; }

    EngineRig rig;
    std::vector<HiveNotice> notices;
};

TEST_F(HiveFileSwapTest, ABackupRenamedOverTheFileIsTakenIntoUseWithoutTheOldJournal)
{
    // The backup: a hive of its own, closed, with slot 2 due now.
    const auto backupFile = rig.dir / "backup.db";
    {
        auto backup = Hive::open(backupFile);
        RegKey key = backup->openKey(std::string(MainKeyPath));
        key.writeText(valueName(stem::Time, 2), "17:10:00");
        key.writeText(valueName(stem::StartDate, 2), Monday);
        key.writeNumber(valueName(stem::Mode, 2), 2);
        key.writeText(valueName(stem::Program, 2), "/restored");
    }
    // A change the journal (the -wal file) still holds: another process was
    // reading while it was made, so it could not go into the file at once.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &reader), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM reg_value", nullptr, nullptr, nullptr),
        SQLITE_OK);
    rig.key.writeText(valueName(stem::Message, 1), "in the journal");
    sqlite3_close(reader);
    ASSERT_GT(std::filesystem::file_size(rig.dir / "registry.db-wal"), 0u);

    std::filesystem::rename(backupFile, file());
    rig.engine.dueCheckTick();

    EXPECT_EQ(rig.launcher.started, std::vector<std::string>{"/restored"});
    EXPECT_FALSE(rig.has(stem::Time, 1));
    EXPECT_FALSE(rig.has(stem::Message, 1));
    // The fired date went into the file at the path, where it stays.
    EXPECT_EQ(onDisk(file(), "Data 2"), Monday);
    EXPECT_TRUE(notices.empty());

    rig.clock.setTime(17, 45, 50);
    rig.engine.dueCheckTick();
    EXPECT_EQ(rig.launcher.started.size(), 1u);
}

struct Removal {
    const char* name;
    void (*remove)(const std::filesystem::path& file);
};

TEST_F(HiveFileSwapTest, ADeletedFileIsWrittenAgainFromTheOpenHiveAndSaidOnce)
{
    const Removal removals[] = {
        {"the file alone", [](const auto& file) { std::filesystem::remove(file); }},
        {"the file and its side files",
         [](const auto& file) {
             for (const char* suffix : {"", "-wal", "-shm"})
                 std::filesystem::remove(file.string() + suffix);
         }},
        {"the whole folder",
         [](const auto& file) { std::filesystem::remove_all(file.parent_path()); }}};
    for (const auto& removal : removals) {
        SCOPED_TRACE(removal.name);
        notices.clear();
        rig.launcher.started.clear();
        rig.key.deleteValue(valueName(stem::FiredDate, 1));
        // Written a moment before: only in the journal, if anywhere.
        rig.key.writeText(valueName(stem::Message, 3), removal.name);

        removal.remove(file());
        rig.engine.dueCheckTick();

        EXPECT_EQ(rig.launcher.started, std::vector<std::string>{"/old"});
        ASSERT_TRUE(std::filesystem::exists(file()));
        EXPECT_EQ(onDisk(file(), "Wiadomość 3"), removal.name);
        EXPECT_EQ(onDisk(file(), "Uruchom program 1"), "/old");
        EXPECT_EQ(onDisk(file(), "Data 1"), Monday);
        struct stat st {};
        ASSERT_EQ(::stat(file().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, Kind::Recreated);
        EXPECT_EQ(notices[0].file, file());

        rig.engine.dueCheckTick();
        rig.key.writeText(valueName(stem::Message, 4), "after");
        EXPECT_EQ(onDisk(file(), "Wiadomość 4"), "after");
        EXPECT_EQ(notices.size(), 1u);
    }
}

TEST(HiveFileGoneAtTheEnd, AFileDeletedAfterTheLastChangeIsWrittenAgainWhenTheHiveCloses)
{
    TempDir dir;
    const auto file = dir / "registry.db";
    {
        auto hive = Hive::open(file);
        hive->openKey(std::string(MainKeyPath)).writeText("Wiadomość 1", "last change");
        std::filesystem::remove(file);
    }
    EXPECT_EQ(onDisk(file, "Wiadomość 1"), "last change");
}

// The file a link leads to, deleted: the link is not replaced by a file of
// its own, as the start-up does not follow a link that leads nowhere; the
// user is told once, and the hive goes on until the file is back.
TEST(HiveFileGoneBehindALink, IsSaidOnceAndTakenBackWhenItReturns)
{
    TempDir dir;
    const auto target = dir / "sync" / "registry.db";
    const auto link = dir / "registry.db";
    std::vector<HiveNotice> notices;
    Hive::open(target)->openKey(std::string(MainKeyPath)).writeText("Wiadomość 1", "kept");
    const auto backup = dir / "backup.db";
    std::filesystem::copy_file(target, backup);
    std::filesystem::create_symlink(target, link);
    auto hive = Hive::open(link);
    hive->setNoticeHandler([&](const HiveNotice& n) { notices.push_back(n); });
    RegKey key = hive->openKey(std::string(MainKeyPath));

    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(target.string() + suffix);
    key.writeText("Wiadomość 2", "meanwhile");
    key.writeText("Wiadomość 3", "meanwhile");
    EXPECT_EQ(key.readText("Wiadomość 2"), "meanwhile");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, HiveNotice::Kind::CannotRecreate);
    EXPECT_EQ(notices[0].file, link);
    EXPECT_EQ(notices[0].cause, "a symbolic link to " + target.string() + ", which does not exist");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_FALSE(std::filesystem::exists(target));

    // The file put back at the link's end is taken into use.
    std::filesystem::rename(backup, target);
    EXPECT_EQ(key.readText("Wiadomość 1"), "kept");
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(HiveFileSwapTest, AFileThatCannotBeWrittenAgainIsSaidOnceAndTheHiveGoesOn)
{
    // Where the folder was, a file now stands.
    std::filesystem::remove_all(rig.dir.path());
    std::filesystem::create_directories(rig.dir.path().parent_path());
    std::ofstream(rig.dir.path()) << "in the way";

    rig.engine.dueCheckTick();
    rig.key.writeText(valueName(stem::Message, 3), "meanwhile");
    rig.engine.dueCheckTick();
    EXPECT_EQ(rig.launcher.started, std::vector<std::string>{"/old"});
    EXPECT_EQ(rig.text(stem::Message, 3), "meanwhile");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, Kind::CannotRecreate);
    EXPECT_THAT(notices[0].cause, HasSubstr("cannot create the folder"));

    // Once the way is free the file is written again, with all of it.
    std::filesystem::remove(rig.dir.path());
    EXPECT_EQ(rig.text(stem::Message, 3), "meanwhile");
    EXPECT_EQ(onDisk(file(), "Wiadomość 3"), "meanwhile");
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[1].kind, Kind::Recreated);
}

struct Spoilt {
    const char* name;
    void (*make)(const std::filesystem::path& file);
    const char* cause;
};

TEST_F(HiveFileSwapTest, AFileThatCannotBeUsedIsLeftAloneAndTheOpenHiveGoesOn)
{
    const Spoilt spoilt[] = {
        {"text", [](const auto& file) { std::ofstream(file) << std::string(3000, 'x'); },
         "not a database"},
        {"another program's database",
         [](const auto& file) {
             sqlite3* db = nullptr;
             sqlite3_open(file.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE songs(title TEXT)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "another program's tables"},
        {"a newer version's hive",
         [](const auto& file) {
             sqlite3* db = nullptr;
             sqlite3_open(file.c_str(), &db);
             sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "newer version"}};
    int round = 0;
    for (const auto& s : spoilt) {
        SCOPED_TRACE(s.name);
        notices.clear();
        const auto made = rig.dir / ("made" + std::to_string(++round));
        s.make(made);
        const std::string bytes = fileBytes(made);
        std::filesystem::rename(made, file());

        rig.key.writeText(valueName(stem::Message, 3), s.name);
        rig.engine.dueCheckTick();
        EXPECT_EQ(rig.text(stem::Message, 3), s.name);
        EXPECT_EQ(rig.text(stem::Program, 1), "/old");
        EXPECT_EQ(fileBytes(file()), bytes);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, Kind::Unusable);
        EXPECT_THAT(notices[0].cause, HasSubstr(s.cause));

        // Removed, it is written again with everything done meanwhile.
        std::filesystem::remove(file());
        rig.engine.dueCheckTick();
        EXPECT_EQ(onDisk(file(), "Wiadomość 3"), s.name);
        ASSERT_EQ(notices.size(), 2u);
        EXPECT_EQ(notices[1].kind, Kind::Recreated);
    }
}

} // namespace
} // namespace plumtick::test
