#include "platform/Paths.h"

#include "TempDir.h"

#include <cstdlib>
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
    std::ofstream(dir / "file") << "x";
    setenv("XDG_DATA_HOME", (dir / "file").c_str(), 1);
    EXPECT_EQ(prepareDataFolder().problem, "Problem ... Run16");

    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    EXPECT_EQ(prepareDataFolder().problem, "Problem ... Run16 (CSIDL_APPDATA)");
}
