/*
 * Checks that peekNumber reads one number from a hive without changing the file in any way. A
 * missing hive yields nothing and no folder is made for it. A file that is no database also yields
 * nothing and keeps its bytes. Between those two cases, a hive is written, closed and snapshotted.
 * The peeks must then find numbers whatever the letter case of the key path, refuse a text value,
 * and find nothing under another key.
 */
#include "store/HivePeek.h"

#include "TempDir.h"
#include "store/Hive.h"
#include "store/RegKey.h"
#include "store/ValueNames.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace plumtick;

namespace {

// Reads the whole file into a string so a peek can be shown to leave every byte as it found it.
std::string bytesOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

// A start that ends before the program runs reads its language without
// writing to the hive.
TEST(HivePeek, ReadsANumberAndLeavesTheHiveAsItWas)
{
    test::TempDir dir;
    const auto file = dir / "Plumtick" / "registry.db";
    EXPECT_EQ(peekNumber(file, MainKeyPath, global::Language), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(file.parent_path())) << "a missing hive is not created";

    {
        // The hive object is destroyed at the end of this block, before the bytes and write time
        // are taken, so the later comparison sees only what the peeks did.
        auto hive = Hive::open(file);
        RegKey key = hive->openKey(std::string(MainKeyPath));
        key.writeNumber(global::Language, 2);
        key.writeText("Wiadomość 1", "2");
        key.writeNumber("Tryb 1", -7);
    }
    const std::string before = bytesOf(file);
    const auto modified = std::filesystem::last_write_time(file);

    EXPECT_EQ(peekNumber(file, MainKeyPath, global::Language), 2);
    // The key path in other letter case must still find the value, so key paths match without
    // regard to case.
    EXPECT_EQ(peekNumber(file, "SOFTWARE\\PLUMTICK", global::Language), 2);
    EXPECT_EQ(peekNumber(file, MainKeyPath, "Tryb 1"), -7);
    EXPECT_EQ(peekNumber(file, MainKeyPath, "Wiadomość 1"), std::nullopt) << "a text is no number";
    EXPECT_EQ(peekNumber(file, LockKeyPath, global::Language), std::nullopt);

    EXPECT_EQ(bytesOf(file), before);
    EXPECT_EQ(std::filesystem::last_write_time(file), modified);

    // Not a database at all: nothing, and the file stays as it was.
    const auto foreign = dir / "foreign.db";
    std::ofstream(foreign) << "not a database";
    EXPECT_EQ(peekNumber(foreign, MainKeyPath, global::Language), std::nullopt);
    EXPECT_EQ(bytesOf(foreign), "not a database");
}
