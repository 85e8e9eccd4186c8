/*
 * Tests of the lock password and its on/off switch, which are stored as values of the lock key in
 * a fresh hive for each test. storePassword keeps only an argon2id hash with a new salt each time,
 * and passwordMatches compares exactly, letter case included. The lock counts as in force only
 * while the switch is on and a password is stored. Switching off, or finding the switch stored as
 * text, removes the password.
 */
#include "store/LockPassword.h"

#include "TempDir.h"
#include "store/Hive.h"
#include "store/RegKey.h"
#include "store/ValueNames.h"

#include <gtest/gtest.h>

using namespace plumtick;

namespace {

class LockPasswordTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::shared_ptr<Hive> hive = Hive::open(dir / "registry.db");
    RegKey lockKey = hive->openKey(std::string(LockKeyPath));
};

} // namespace

TEST_F(LockPasswordTest, StoresOnlyASaltedHashThatVerifiesExactly)
{
    storePassword(lockKey, "Tajne-hasło");
    const std::string stored = lockKey.readText(lock::Password);
    // rfind from position 0 can match only at the start, so this checks that the stored text
    // begins with the argon2id prefix.
    EXPECT_EQ(stored.rfind("$argon2id$", 0), 0u) << stored;
    EXPECT_EQ(stored.find("Tajne"), std::string::npos);

    EXPECT_TRUE(passwordMatches(lockKey, "Tajne-hasło"));
    EXPECT_FALSE(passwordMatches(lockKey, "TAJNE-HASŁO")) << "letter case counts";
    EXPECT_FALSE(passwordMatches(lockKey, "Tajne-haslo"));
    EXPECT_FALSE(passwordMatches(lockKey, ""));

    storePassword(lockKey, "Tajne-hasło");
    EXPECT_NE(lockKey.readText(lock::Password), stored) << "each hash has its own salt";
}

TEST_F(LockPasswordTest, TheLockIsInForceOnlyWhenOnAndAPasswordIsStored)
{
    EXPECT_FALSE(isLockInForce(lockKey));
    setLockEnabled(lockKey, true);
    EXPECT_FALSE(isLockInForce(lockKey)) << "armed without a password";
    storePassword(lockKey, "abc");
    EXPECT_TRUE(isLockInForce(lockKey));

    setLockEnabled(lockKey, false);
    EXPECT_FALSE(lockKey.exists(lock::Password)) << "switching off forgets the password";
    setLockEnabled(lockKey, true);
    EXPECT_FALSE(isLockInForce(lockKey));
    EXPECT_FALSE(passwordMatches(lockKey, "abc"));
}

TEST_F(LockPasswordTest, SwitchOfTheWrongTypeLoadsAsOffAndIsStoredOff)
{
    EXPECT_FALSE(loadLockEnabled(lockKey)) << "nothing stored";
    EXPECT_FALSE(lockKey.exists(lock::Enabled));
    setLockEnabled(lockKey, true);
    EXPECT_TRUE(loadLockEnabled(lockKey));

    storePassword(lockKey, "abc");
    // With the switch stored as text instead of as a number, loading reads it as off and rewrites
    // it as the number 0.
    lockKey.writeText(lock::Enabled, "1");
    EXPECT_FALSE(loadLockEnabled(lockKey));
    EXPECT_EQ(lockKey.readNumber(lock::Enabled), 0);
    // Off as switching off leaves it: switching on again asks for a new
    // password rather than reviving one the user may have forgotten.
    EXPECT_FALSE(lockKey.exists(lock::Password));
    EXPECT_FALSE(isLockInForce(lockKey));
}
