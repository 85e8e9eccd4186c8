// A change that writes several values is killed at random moments: the hive
// must come back sound, with every slot as it was before the change or as it
// is after it.

#include "ChildProcess.h"
#include "StoreWorkload.h"
#include "TempDir.h"
#include "engine/Ports.h"
#include "language/Catalogue.h"
#include "platform/Clock.h"
#include "store/DateRules.h"
#include "store/Hive.h"
#include "store/Slots.h"
#include "taskfile/TaskFile.h"

#include <array>
#include <chrono>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <sqlite3.h>
#include <thread>

namespace plumtick::test {
namespace {

namespace fs = std::filesystem;
using Slot = std::map<std::string, std::string>;
using Hive10 = std::array<Slot, SlotCount>;

constexpr int Kills = 100;
// Long enough for a few changes, short enough to land inside one often.
constexpr int MaxDelayMicroseconds = 20'000;

class QuietAlerts final : public Alerts {
public:
    void showAlert(const std::string&) override {}
};

Hive10 snapshot(const RegKey& key)
{
    Hive10 slots;
    for (int slot = 1; slot <= SlotCount; ++slot)
        slots[size_t(slot - 1)] = slotSnapshot(key, slot);
    return slots;
}

std::string integrity(const fs::path& file)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    std::string result = "no answer";
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
}

struct Figures {
    int kills = 0;
    int damaged = 0;     // integrity check failed
    int mixedSlots = 0;  // slots equal to neither the old nor the new version
    int halfChanges = 0; // kills after which the slots disagree (a change half done)
};

// Starts the worker, lets it run for a random moment, kills it and looks at
// what it left, as many times as Kills says. `known` holds the two states
// every slot may be in.
Figures killLoop(const fs::path& file, const std::vector<std::string>& worker,
                 const std::array<Hive10, 2>& known)
{
    Figures f;
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> delay(0, MaxDelayMicroseconds);
    for (int round = 0; round < Kills; ++round) {
        {
            ChildProcess child(worker);
            if (child.readLine() != "ready") {
                ADD_FAILURE() << "the worker did not start";
                return f;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
            child.kill();
            child.wait();
        }
        ++f.kills;
        if (integrity(file) != "ok") {
            ++f.damaged;
            continue;
        }
        auto hive = Hive::open(file);
        const Hive10 now = snapshot(hive->openKey(std::string(MainKeyPath)));
        bool asOld = true;
        bool asNew = true;
        for (size_t i = 0; i < now.size(); ++i) {
            const bool old = now[i] == known[0][i];
            const bool fresh = now[i] == known[1][i];
            f.mixedSlots += !old && !fresh;
            asOld = asOld && old;
            asNew = asNew && fresh;
        }
        f.halfChanges += !asOld && !asNew;
    }
    return f;
}

void report(const char* what, const Figures& f, bool oneChange)
{
    std::cout << what << ": " << f.kills << " kills, " << f.damaged << " damaged hives, "
              << f.mixedSlots << " mixed slots";
    if (oneChange)
        std::cout << ", " << f.halfChanges << " half-done changes";
    std::cout << '\n';
}

class InterruptedChangeTest : public ::testing::Test {
protected:
    TempDir dir;
    fs::path file = dir / "registry.db";
    SystemClock clock;
    DateRules dates{clock};
    Catalogue catalogue;
};

TEST_F(InterruptedChangeTest, AKilledEditorSaveLeavesEverySlotOldOrNew)
{
    // Each slot of the reference hive, saved as A and as B.
    std::array<Hive10, 2> known;
    {
        auto reference = Hive::open(dir / "reference.db");
        RegKey key = reference->openKey(std::string(MainKeyPath));
        for (int version : {0, 1}) {
            for (int slot = 1; slot <= SlotCount; ++slot)
                ASSERT_TRUE(
                    saveSlot(key, slot, savedVersion(version, slot), dates, catalogue).saved);
            known[size_t(version)] = snapshot(key);
        }
        // The worker's hive starts as A.
        auto hive = Hive::open(file);
        RegKey start = hive->openKey(std::string(MainKeyPath));
        for (int slot = 1; slot <= SlotCount; ++slot)
            ASSERT_TRUE(saveSlot(start, slot, savedVersion(0, slot), dates, catalogue).saved);
    }
    // A save of the ten slots is a round of ten changes: between two of them
    // the slots may disagree, but each one must be whole.
    const Figures f = killLoop(file, {PLUMTICK_STORE_WORKER, "save", file.string()}, known);
    report("editor saves", f, false);
    EXPECT_EQ(f.kills, Kills);
    EXPECT_EQ(f.damaged, 0);
    EXPECT_EQ(f.mixedSlots, 0);
}

TEST_F(InterruptedChangeTest, AKilledImportLeavesTheWholeMergeDoneOrUndone)
{
    const fs::path taskFile = dir / "Zadania.ptk";
    QuietAlerts alerts;
    const auto saveAll = [&](RegKey& key) {
        for (int slot = 1; slot <= SlotCount; ++slot)
            ASSERT_TRUE(saveSlot(key, slot, savedVersion(1, slot), dates, catalogue).saved);
    };
    // The reference: ten saved slots exported, then all slots deleted (the
    // old state) and the file imported (the new one).
    std::array<Hive10, 2> known;
    {
        auto hive = Hive::open(dir / "reference.db");
        RegKey key = hive->openKey(std::string(MainKeyPath));
        saveAll(key);
        TaskFile image;
        ASSERT_TRUE(image.exportTo(taskFile, key));
        // One round first, as the worker's loop has made before each kill.
        deleteAllSlots(key);
        ASSERT_EQ(image.merge(key, alerts, catalogue).outcome, MergeResult::Outcome::Merged);
        deleteAllSlots(key);
        known[0] = snapshot(key);
        ASSERT_EQ(image.merge(key, alerts, catalogue).outcome, MergeResult::Outcome::Merged);
        known[1] = snapshot(key);
    }
    // The worker's hive goes the same way.
    {
        auto hive = Hive::open(file);
        RegKey key = hive->openKey(std::string(MainKeyPath));
        saveAll(key);
        deleteAllSlots(key);
        TaskFile image;
        ASSERT_TRUE(image.read(taskFile));
        ASSERT_EQ(image.merge(key, alerts, catalogue).outcome, MergeResult::Outcome::Merged);
        ASSERT_EQ(snapshot(key), known[1]);
    }
    const Figures f =
        killLoop(file, {PLUMTICK_STORE_WORKER, "merge", file.string(), taskFile.string()}, known);
    report("imports", f, true);
    EXPECT_EQ(f.kills, Kills);
    EXPECT_EQ(f.damaged, 0);
    EXPECT_EQ(f.mixedSlots, 0);
    EXPECT_EQ(f.halfChanges, 0) << "an import or a deletion of all slots was cut in half";
}

} // namespace
} // namespace plumtick::test
