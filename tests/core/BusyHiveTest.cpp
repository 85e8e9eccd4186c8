// Another process holds the hive's write lock (an exclusive transaction of a
// script or a database tool): the due check waits only briefly and tries again
// at its next tick, the user is told once when that has gone on for a minute,
// and a change the user asked for still waits for the lock as long as before.

#include "ChildProcess.h"
#include "EngineRig.h"
#include "StoreWorkload.h"
#include "editor/SlotEditor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

namespace plumtick::test {
namespace {

using ::testing::HasSubstr;

// Slot 1 starts a program at every tick until it has fired today.
class BusyHiveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rig.writeSlot(1, {.time = "17:00:00", .mode = 2, .message = "", .program = "/bin/true"});
        holder = std::make_unique<ChildProcess>(std::vector<std::string>{
            PLUMTICK_STORE_WORKER, "hold", (rig.dir / "registry.db").string()});
        ASSERT_EQ(holder->readLine(), "ready");
        ASSERT_EQ(holder->readLine(), "held");
    }

    void tickAt(int hour, int minute, int second)
    {
        rig.clock.setTime(hour, minute, second);
        rig.engine.dueCheckTick();
    }

    EngineRig rig;
    std::unique_ptr<ChildProcess> holder;
};

TEST_F(BusyHiveTest, TheDueCheckGivesUpBeforeALockOfSecondsEndsAndFiresAtTheNextTick)
{
    // The lock goes two seconds from now: a due check that waited as long as
    // a user's change may would get it and fire in this very tick.
    holder->writeLine("2000");
    rig.engine.dueCheckTick();
    EXPECT_TRUE(rig.launcher.started.empty());
    EXPECT_FALSE(rig.firedToday(1));
    ASSERT_EQ(holder->readLine(), "released");

    tickAt(17, 45, 50);
    EXPECT_EQ(rig.launcher.started, std::vector<std::string>{"/bin/true"});
    EXPECT_TRUE(rig.firedToday(1));
    EXPECT_TRUE(rig.alerts.shown.empty());
}

TEST_F(BusyHiveTest, AfterAMinuteOfFailedChecksTheUserIsToldOnce)
{
    for (int second : {30, 50})
        tickAt(17, 45, second);
    for (int second : {10, 29})
        tickAt(17, 46, second);
    EXPECT_TRUE(rig.alerts.shown.empty()) << "told before a minute had passed";
    tickAt(17, 46, 30);
    ASSERT_EQ(rig.alerts.shown.size(), 1u);
    EXPECT_THAT(rig.alerts.shown[0], HasSubstr("Od minuty nie mogę odczytać Zadań"));
    EXPECT_THAT(rig.alerts.shown[0], HasSubstr((rig.dir / "registry.db").string()));
    EXPECT_THAT(rig.alerts.shown[0], HasSubstr("in use by another program"));
    tickAt(17, 46, 50);
    tickAt(17, 47, 10);
    EXPECT_EQ(rig.alerts.shown.size(), 1u);
    EXPECT_TRUE(rig.launcher.started.empty());

    // Once the lock has gone the slot fires; a later minute of failures is
    // told again.
    holder->writeLine("0");
    ASSERT_EQ(holder->readLine(), "released");
    tickAt(17, 47, 30);
    EXPECT_EQ(rig.launcher.started.size(), 1u);
    rig.key.deleteValue(valueName(stem::FiredDate, 1));
    holder->writeLine("take");
    ASSERT_EQ(holder->readLine(), "held");
    rig.messages.setLanguage(Language::English);
    for (int second : {0, 20, 40})
        tickAt(17, 50, second);
    tickAt(17, 51, 0);
    ASSERT_EQ(rig.alerts.shown.size(), 2u);
    EXPECT_THAT(rig.alerts.shown[1], HasSubstr("The tasks could not be read for a minute"));
    holder->writeLine("0");
    ASSERT_EQ(holder->readLine(), "released");
}

TEST_F(BusyHiveTest, AChangeTheUserAskedForWaitsForTheLockAsBefore)
{
    // Right after a due check that gave up, the editor's save meets the
    // lock, which goes a second later.
    rig.engine.dueCheckTick();
    EXPECT_TRUE(rig.launcher.started.empty());
    holder->writeLine("1000");
    const SaveOutcome outcome = saveSlot(rig.key, 2, savedVersion(0, 2), rig.dates, rig.messages);
    EXPECT_TRUE(outcome.saved) << outcome.alert;
    EXPECT_EQ(holder->readLine(), "released");
    EXPECT_EQ(slotSnapshot(rig.key, 2).at(valueName(stem::Message, 2)), "1:Wersja A, zadanie 2");
}

} // namespace
} // namespace plumtick::test
