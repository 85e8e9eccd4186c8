// Two processes on one hive (two copies of the program) run their due check
// at the same moment while a third one (a script) may be writing: each due
// slot fires exactly once, and a slot the script replaces meanwhile is fired
// or kept in its new form.

#include "ChildProcess.h"
#include "TempDir.h"
#include "platform/Clock.h"
#include "store/DateRules.h"
#include "store/Hive.h"
#include "store/RegKey.h"
#include "store/Slots.h"
#include "store/Transaction.h"
#include "store/ValueNames.h"

#include <chrono>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <sqlite3.h>
#include <string>
#include <thread>

namespace plumtick::test {
namespace {

constexpr int Trials = 30;

TEST(FiringRaceTest, TwoProcessesRacingOnOneHiveFireADueSlotOnce)
{
    TempDir dir;
    const auto file = dir / "registry.db";
    auto hive = Hive::open(file);
    RegKey key = hive->openKey(std::string(MainKeyPath));
    // Ten slots due every day from midnight on, since long ago. Each starts
    // a program, which opens no note, so one due check fires all ten.
    for (int slot = 1; slot <= SlotCount; ++slot) {
        key.writeText(valueName(stem::Time, slot), "00:00:00");
        key.writeText(valueName(stem::StartDate, slot), "01/01/20");
        key.writeNumber(valueName(stem::Mode, slot), int(Mode::EveryDay));
        key.writeText(valueName(stem::Program, slot), "program-" + std::to_string(slot));
    }

    // The script: its own connection, writing a value of its own.
    sqlite3* script = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &script), SQLITE_OK);
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> scriptMs(0, 60);

    int doubles = 0;
    int lost = 0;
    for (int trial = 0; trial < Trials; ++trial) {
        for (int slot = 1; slot <= SlotCount; ++slot)
            key.deleteValue(valueName(stem::FiredDate, slot));
        ChildProcess first({PLUMTICK_STORE_WORKER, "fire", file.string()});
        ChildProcess second({PLUMTICK_STORE_WORKER, "fire", file.string()});
        ASSERT_EQ(first.readLine(), "ready");
        ASSERT_EQ(second.readLine(), "ready");
        // The script's write is under way while both due checks start: they
        // read freely, but every write waits until it is committed.
        ASSERT_EQ(sqlite3_exec(script,
                               "BEGIN IMMEDIATE; INSERT OR REPLACE INTO reg_value VALUES "
                               "('Software\\Plumtick', 'Skrypt', 1, datetime('now'))",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        first.writeLine("go");
        second.writeLine("go");
        std::this_thread::sleep_for(std::chrono::milliseconds(scriptMs(random)));
        ASSERT_EQ(sqlite3_exec(script, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        const std::string started = first.readLine() + second.readLine();
        EXPECT_EQ(first.wait(), 0);
        EXPECT_EQ(second.wait(), 0);
        for (int slot = 1; slot <= SlotCount; ++slot) {
            const std::string program = "program-" + std::to_string(slot) + " ";
            int fired = 0;
            for (auto at = started.find(program); at != std::string::npos;
                 at = started.find(program, at + 1))
                ++fired;
            doubles += fired > 1;
            lost += fired == 0;
        }
    }
    sqlite3_close(script);
    std::cout << Trials * SlotCount << " races: " << doubles << " slots fired twice, " << lost
              << " never fired\n";
    EXPECT_EQ(doubles, 0);
    EXPECT_EQ(lost, 0);
}

// Slot 1 as a script writes it: every value replaced in one change, as
// "plumtickctl set" does.
void replaceSlot(RegKey& key, const std::string& time, const std::string& start,
                 const std::string& program)
{
    clearSlotValues(key, 1);
    key.writeText(valueName(stem::Time, 1), time);
    key.writeText(valueName(stem::StartDate, 1), start);
    key.writeNumber(valueName(stem::Mode, 1), int(Mode::Once));
    key.writeText(valueName(stem::Program, 1), program);
}

// Another process fires a one-time reminder, long due, while the script puts
// a new one, due tomorrow, in its place: the script's change is under way
// when the due check looks at the slot, and is committed while the check
// waits to mark it fired. The new reminder is neither started by the old
// one's firing nor deleted after it.
TEST(FiringRaceTest, AReminderReplacedWhileItIsFiredIsKeptInItsNewForm)
{
    TempDir dir;
    const auto file = dir / "registry.db";
    auto hive = Hive::open(file);
    RegKey key = hive->openKey(std::string(MainKeyPath));
    SystemClock clock;
    DateRules dates(clock);
    const std::string tomorrow = formatDateText(std::chrono::year_month_day{
        std::chrono::sys_days{dates.todayDate()} + std::chrono::days{1}});

    constexpr int Replacements = 10;
    int newStarted = 0;
    int newLost = 0;
    for (int trial = 0; trial < Replacements; ++trial) {
        {
            Transaction change(key);
            replaceSlot(key, "00:00:00", "01/01/20", "program-old");
        }
        ChildProcess firing({PLUMTICK_STORE_WORKER, "fire", file.string()});
        ASSERT_EQ(firing.readLine(), "ready");
        {
            // Well within the due check's brief wait for a lock.
            Transaction change(key);
            replaceSlot(key, "23:59:00", tomorrow, "program-new");
            firing.writeLine("go");
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        const std::string started = firing.readLine();
        EXPECT_EQ(firing.wait(), 0);
        newStarted += started.find("program-new") != std::string::npos;
        const bool whole = key.readText(valueName(stem::Time, 1)) == "23:59:00" &&
                           key.readText(valueName(stem::StartDate, 1)) == tomorrow &&
                           key.readText(valueName(stem::Program, 1)) == "program-new" &&
                           !key.exists(valueName(stem::FiredDate, 1));
        newLost += !whole;
    }
    std::cout << Replacements << " replacements during a firing: the new reminder was started "
              << newStarted << " times and lost " << newLost << " times\n";
    EXPECT_EQ(newStarted, 0);
    EXPECT_EQ(newLost, 0);
}

} // namespace
} // namespace plumtick::test
