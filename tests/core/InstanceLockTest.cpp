/*
 * Checks where the single-instance lock file is placed and how it is taken. A runtime folder is
 * used only when it is a folder the user owns with no rights for anyone else; otherwise the lock
 * goes beside the hive. The first take holds the lock with owner-only modes and a second reports
 * it held elsewhere. A symbolic link in the lock's place is neither followed nor created through.
 * The message shown when the lock cannot be used is pinned in both languages.
 */
#include "platform/InstanceLock.h"

#include "TempDir.h"
#include "platform/InstanceKey.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace plumtick {
namespace {

namespace fs = std::filesystem;

// A user with no files of this test's: "nobody" on Debian.
constexpr uid_t OtherUser = 65534;

TEST(InstanceLock, TheRuntimeFolderHoldsTheLockOnlyWhenItIsTheUsersAlone)
{
    test::TempDir dir;
    const auto hive = dir / "config" / "Plumtick" / "registry.db";
    const auto besideTheHive = dir / "config" / "Plumtick" / "plumtick.lock";
    // Only the owner's 0700 is accepted: 0711, which gives others no more than entry, is already
    // refused, as are group write, world write and a folder owned by another user.
    const struct {
        const char* name;
        mode_t mode;
        bool otherOwner;
        bool used;
    } cases[] = {
        {"the user's own, 0700", 0700, false, true}, {"others may enter", 0711, false, false},
        {"the group may write", 0770, false, false}, {"everyone may write", 01777, false, false},
        {"another user's, 0700", 0700, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path runtime = dir / c.name;
        fs::create_directory(runtime);
        ASSERT_EQ(::chmod(runtime.c_str(), c.mode), 0);
        // Giving a folder to another user needs privilege; where chown fails the case is passed
        // over with a note rather than failed.
        if (c.otherOwner && ::chown(runtime.c_str(), OtherUser, OtherUser) != 0) {
            std::cerr << "[ note ] a folder cannot be given to another user here; that case "
                         "was passed over\n";
            continue;
        }
        // The fallback depends on the hive path: the lock is named plumtick.lock in the hive's own
        // folder.
        const auto lock = instanceLockFile(runtime.string(), hive);
        EXPECT_EQ(lock.parent_path() == runtime, c.used) << lock;
        if (!c.used) {
            EXPECT_EQ(lock, besideTheHive);
        }
    }
    // Not a folder at all, or none.
    std::ofstream(dir / "file") << "x";
    // A runtime path that is a plain file, or that does not exist, also falls back beside the
    // hive.
    for (const char* name : {"file", "missing"})
        EXPECT_EQ(instanceLockFile((dir / name).string(), hive), besideTheHive) << name;
}

TEST(InstanceLock, OneCopyHoldsTheLockAndALinkIsNeverFollowed)
{
    test::TempDir dir;
    const auto file = dir / "run" / "plumtick-0123456789abcdef.lock";

    // The first take creates the run folder with mode 0700 and the lock file with mode 0600, as
    // the permission checks show.
    const InstanceLock first = takeInstanceLock(file);
    ASSERT_GE(first.fd, 0);
    EXPECT_FALSE(first.heldElsewhere);
    EXPECT_EQ(fs::status(dir / "run").permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // The first lock's descriptor is still open in this same process, yet the second take is
    // refused, so the lock conflicts even within one process.
    const InstanceLock second = takeInstanceLock(file);
    EXPECT_EQ(second.fd, -1);
    EXPECT_TRUE(second.heldElsewhere);
    ::close(first.fd);

    // A link in the lock's place, to a file that is not there yet or to one
    // that is: neither is made, opened or locked, and the lock is not free.
    const auto link = dir / "run" / "plumtick-link.lock";
    const auto target = dir / "target";
    fs::create_symlink(target, link);
    // Whether the target is missing or present, the take fails with ELOOP, makes no target, and
    // leaves heldElsewhere false, since nothing holds the lock.
    for (const bool targetExists : {false, true}) {
        SCOPED_TRACE(targetExists);
        if (targetExists)
            std::ofstream(target) << "kept";
        const InstanceLock taken = takeInstanceLock(link);
        EXPECT_EQ(taken.fd, -1);
        EXPECT_FALSE(taken.heldElsewhere);
        EXPECT_EQ(taken.error, ELOOP);
        EXPECT_EQ(fs::exists(target), targetExists);
        EXPECT_TRUE(fs::is_symlink(link));
    }

    // A folder for the lock that cannot be made: the cause is told.
    std::ofstream(dir / "file") << "not a folder";
    // A file standing where the lock's folder should be makes creating that folder fail; only that
    // some error code was kept is checked.
    const InstanceLock unmade = takeInstanceLock(dir / "file" / "plumtick.lock");
    EXPECT_EQ(unmade.fd, -1);
    EXPECT_FALSE(unmade.heldElsewhere);
    EXPECT_NE(unmade.error, 0);
}

TEST(InstanceLock, AnUnusableLockIsNamedWithItsCauseInBothLanguages)
{
    const fs::path file = "/run/user/1000/plumtick-0123456789abcdef.lock";
    EXPECT_EQ(lockUnusableText(true, file, EACCES),
              "Plumtick cannot tell whether it is already running: its lock file "
              "/run/user/1000/plumtick-0123456789abcdef.lock cannot be used (Permission denied). "
              "Remove that file, or make it yours, and start Plumtick again.");
    // The other language is checked only for the path followed by its own wording for a symbolic
    // link, so the rest of that text may change freely.
    EXPECT_NE(lockUnusableText(false, file, ELOOP)
                  .find("/run/user/1000/plumtick-0123456789abcdef.lock (jest dowiązaniem "
                        "symbolicznym)"),
              std::string::npos);
}

} // namespace
} // namespace plumtick
