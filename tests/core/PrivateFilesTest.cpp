// The folders and files the program makes are the user's alone, whatever the
// umask, and looser ones left by an earlier version are tightened at start.

#include "EngineRig.h"
#include "platform/Paths.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plumtick::test {
namespace {

namespace fs = std::filesystem;

// Gives the permission bits of the path itself, read with lstat so that a link is not followed. On
// failure it gives 0xffff, which matches no expected mode, so a missing file fails the check.
unsigned modeOf(const fs::path& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0xffff;
}

class PrivateFilesTest : public ::testing::Test {
protected:
    // A umask of 022 would leave new folders at 0755 and new files at 0644, so the 0700 and 0600
    // checked below must come from the program. The test's own umask is restored in TearDown.
    void SetUp() override { m_umask = ::umask(022); }
    void TearDown() override { ::umask(m_umask); }

    TempDir dir;

private:
    mode_t m_umask = 0;
};

TEST_F(PrivateFilesTest, TheHiveItsSideFilesAndItsFoldersAreCreatedPrivate)
{
    const fs::path file = dir / "config" / "Plumtick" / "registry.db";
    auto hive = Hive::open(file);
    hive->openKey(std::string(MainKeyPath)).writeText("Godzina 1", "17:45:00");

    EXPECT_EQ(modeOf(dir / "config"), 0700u);
    EXPECT_EQ(modeOf(file.parent_path()), 0700u);
    // The empty suffix is the hive itself; -wal and -shm are SQLite's write-ahead log and
    // shared-memory files, which exist after the write above.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        SCOPED_TRACE(suffix);
        EXPECT_EQ(modeOf(file.string() + suffix), 0600u);
    }
}

TEST_F(PrivateFilesTest, TheDataFolderAndTheArchiveAreCreatedPrivate)
{
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    const DataFolder prepared = prepareDataFolder();
    ASSERT_EQ(prepared.problem, "");
    EXPECT_EQ(modeOf(dir / "data"), 0700u);
    EXPECT_EQ(modeOf(prepared.folder), 0700u);

    EngineRig rig(prepared.folder);
    // Writing a slot and running one due check is enough for the engine to create the archive
    // file.
    rig.writeSlot(2, {});
    rig.engine.dueCheckTick();
    ASSERT_TRUE(fs::exists(prepared.folder / ArchiveFileName));
    EXPECT_EQ(modeOf(prepared.folder / ArchiveFileName), 0600u);
}

TEST_F(PrivateFilesTest, LooserFilesOfTheUserAreTightenedButNeverThroughALinkOrAnotherOwner)
{
    const fs::path config = dir / "config" / "Plumtick";
    const fs::path data = dir / "data" / "Plumtick";
    fs::create_directories(config);
    fs::create_directories(data);
    // An earlier version's hive, readable by everyone.
    Hive::open(config / "registry.db");
    ::chmod((config / "registry.db").c_str(), 0644);
    std::ofstream(data / ArchiveFileName) << "12/14/26 17:45\r\nDentysta\r\n---\r\n";
    ::chmod((data / ArchiveFileName).c_str(), 0664);
    // Someone else's file that the archive's name links to.
    const fs::path elsewhere = dir / "elsewhere.txt";
    std::ofstream(elsewhere) << "not the archive";
    ::chmod(elsewhere.c_str(), 0644);

    // Opening the existing hive and writing to it tightens both the hive and its log to 0600.
    auto hive = Hive::open(config / "registry.db");
    hive->openKey(std::string(MainKeyPath)).writeText("Godzina 1", "17:45:00");
    EXPECT_EQ(modeOf(config / "registry.db"), 0600u);
    EXPECT_EQ(modeOf(config / "registry.db-wal"), 0600u);
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    ASSERT_EQ(prepareDataFolder().problem, "");
    EXPECT_EQ(modeOf(data / ArchiveFileName), 0600u);

    fs::remove(data / ArchiveFileName);
    // The archive's name now links to a file anyone can read; preparing the folder must leave that
    // file's mode at 0644.
    fs::create_symlink(elsewhere, data / ArchiveFileName);
    ASSERT_EQ(prepareDataFolder().problem, "");
    EXPECT_EQ(modeOf(elsewhere), 0644u) << "a link is not followed";

    // Only root can hand a file to another user to try the last rule.
    if (::geteuid() == 0) {
        fs::remove(data / ArchiveFileName);
        std::ofstream(data / ArchiveFileName) << "";
        // The archive is handed to another owner, and preparing the folder must keep that owner's
        // looser mode.
        ASSERT_EQ(::chown((data / ArchiveFileName).c_str(), 65534, 65534), 0);
        ::chmod((data / ArchiveFileName).c_str(), 0644);
        ASSERT_EQ(prepareDataFolder().problem, "");
        EXPECT_EQ(modeOf(data / ArchiveFileName), 0644u) << "another user's file is left alone";
    }
}

} // namespace
} // namespace plumtick::test
