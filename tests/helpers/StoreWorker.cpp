// A child process for the crash and race tests: it changes one hive through
// the program's own core, the way the running program does.
//
//   plumtick_store_worker save HIVE          saves every slot, A and B in turn, for ever
//   plumtick_store_worker merge HIVE FILE    deletes all slots and imports FILE, for ever
//   plumtick_store_worker fire HIVE          runs one due check when a line arrives on stdin
//   plumtick_store_worker hold HIVE          holds the hive's write lock, as another program's
//                                            exclusive transaction would
//
// Each prints "ready" once the hive is open; "fire" then prints one line with
// the programs its due check started, each followed by a space. "hold" takes
// the lock at once and prints "held"; a line with a number N then lets it go
// N milliseconds later and prints "released", the line "take" takes it again.

#include "FakePorts.h"
#include "StoreWorkload.h"
#include "engine/ReminderEngine.h"
#include "language/Catalogue.h"
#include "platform/Clock.h"
#include "store/DateRules.h"
#include "store/Hive.h"
#include "store/Slots.h"
#include "taskfile/TaskFile.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <thread>

using namespace plumtick;

namespace {

void ready()
{
    std::puts("ready");
    std::fflush(stdout);
}

int saveForever(RegKey& key)
{
    SystemClock clock;
    DateRules dates(clock);
    Catalogue catalogue;
    // Start with the version the first slot does not hold, so that every
    // save changes something.
    const auto mode = valueName(stem::Mode, 1);
    const bool holdsB = key.exists(mode) && key.readNumber(mode) == int(Mode::Once);
    ready();
    for (int version = holdsB ? 0 : 1;; ++version)
        for (int slot = 1; slot <= SlotCount; ++slot)
            if (!saveSlot(key, slot, test::savedVersion(version, slot), dates, catalogue).saved)
                return 1;
}

int mergeForever(RegKey& key, const char* file)
{
    TaskFile image;
    if (!image.read(file))
        return 1;
    Catalogue catalogue;
    test::RecordingAlerts alerts;
    ready();
    for (;;) {
        deleteAllSlots(key);
        if (image.merge(key, alerts, catalogue).outcome != MergeResult::Outcome::Merged)
            return 1;
    }
}

int fireOnCue(RegKey& key, const std::filesystem::path& folder)
{
    SystemClock clock;
    DateRules dates(clock);
    Catalogue messages;
    test::FakeNoteWindow note;
    test::RecordingAlerts alerts;
    test::FakeLauncher launcher;
    test::RecordingPowerOff powerOff;
    test::ManualTicker ticker;
    test::FakeEngineSettings settings;
    settings.archiving = false;
    ReminderEngine engine(EngineContext{key, dates, messages, note, alerts, launcher, powerOff,
                                        ticker, settings, folder});
    ready();
    // Both racers wake from this read at the same moment.
    if (std::getchar() == EOF)
        return 1;
    engine.dueCheckTick();
    std::string started;
    for (const auto& program : launcher.started)
        started += program + ' ';
    std::puts(started.c_str());
    return 0;
}

// A connection of its own, outside the program's store, as the other program
// would have.
int holdLock(const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK)
        return 1;
    const auto take = [db] {
        return sqlite3_exec(db,
                            "BEGIN EXCLUSIVE; INSERT OR REPLACE INTO reg_key(path) "
                            "VALUES ('Software\\Held');",
                            nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    if (!take())
        return 1;
    ready();
    std::puts("held");
    std::fflush(stdout);
    for (std::string line; std::getline(std::cin, line);) {
        if (line == "take") {
            if (!take())
                return 1;
            std::puts("held");
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(line)));
            if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
                return 1;
            std::puts("released");
        }
        std::fflush(stdout);
    }
    sqlite3_close(db);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const std::string_view mode = argv[1];
    const std::filesystem::path file = argv[2];
    if (mode == "hold")
        return holdLock(file);
    try {
        auto hive = Hive::open(file);
        RegKey key = hive->openKey(std::string(MainKeyPath));
        if (mode == "save")
            return saveForever(key);
        if (mode == "merge" && argc > 3)
            return mergeForever(key, argv[3]);
        if (mode == "fire")
            return fireOnCue(key, file.parent_path());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "plumtick_store_worker: %s\n", error.what());
        return 1;
    }
    return 2;
}
