/*
 * Tests prepareDataFolder, which makes the Plumtick folder under $XDG_DATA_HOME. It reports, in a
 * DataFolder, the folder, a problem text that is empty on success, and a detail naming the cause.
 * The tests set XDG_DATA_HOME in the process environment before each call.
 */
#include "platform/Paths.h"

#include "TempDir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>

using namespace plumtick;

TEST(Paths, TheDataFolderIsCreatedUnderXdgDataHome)
{
    test::TempDir dir;
    setenv("XDG_DATA_HOME", (dir / "share").c_str(), 1);
    const DataFolder prepared = prepareDataFolder();
    EXPECT_EQ(prepared.problem, "");
    EXPECT_EQ(prepared.folder, dir / "share" / "Plumtick");
    EXPECT_TRUE(std::filesystem::is_directory(prepared.folder));
    EXPECT_EQ(prepareDataFolder().problem, "") << "an existing folder is no error";
}

TEST(Paths, StartUpProblemsNameTheirCause)
{
    test::TempDir dir;
    // A plain file where the parent folder should be makes creating the folder fail with ENOTDIR.
    std::ofstream(dir / "file") << "x";
    setenv("XDG_DATA_HOME", (dir / "file").c_str(), 1);
    DataFolder prepared = prepareDataFolder();
    EXPECT_EQ(prepared.problem, "Problem ... Run16");
    EXPECT_EQ(prepared.detail, (dir / "file" / "Plumtick").string() +
                                   ": cannot create the folder (" + std::strerror(ENOTDIR) + ")");

    // A link in the folder's place that leads nowhere is named with where it
    // leads, not with the error of a folder that is missing.
    setenv("XDG_DATA_HOME", (dir / "share").c_str(), 1);
    std::filesystem::create_directory(dir / "share");
    std::filesystem::create_symlink(dir / "unmounted", dir / "share" / "Plumtick");
    prepared = prepareDataFolder();
    EXPECT_EQ(prepared.problem, "Problem ... Run16 (ENOENT)");
    EXPECT_EQ(prepared.detail, (dir / "share" / "Plumtick").string() +
                                   ": cannot create the folder (a symbolic link to " +
                                   (dir / "unmounted").string() + ", which does not exist)");
    // The link's target is named in the detail but is not created.
    EXPECT_FALSE(std::filesystem::exists(dir / "unmounted"));

    unsetenv("XDG_DATA_HOME");
    // With neither variable set, no folder can be found, which gives a third problem text.
    unsetenv("HOME");
    EXPECT_EQ(prepareDataFolder().problem, "Problem ... Run16 (CSIDL_APPDATA)");
}
