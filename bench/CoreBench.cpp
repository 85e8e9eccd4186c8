// Speed of the core on a real hive on disk: the due check that runs every
// 20 seconds, one save from the editor, and the task file both ways.

#include "FakePorts.h"
#include "editor/SlotEditor.h"
#include "engine/ReminderEngine.h"
#include "language/Catalogue.h"
#include "platform/Clock.h"
#include "store/DateRules.h"
#include "store/Hive.h"
#include "store/RegKey.h"
#include "store/Slots.h"
#include "store/ValueNames.h"
#include "taskfile/TaskFile.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace plumtick;

namespace {

// A hive in a fresh folder under the system's temporary folder.
struct BenchHive {
    // The folder name comes from mkdtemp, which replaces the six trailing X characters in place
    // and creates the directory, so the pattern is kept in a std::string to give it a writable
    // buffer.
    BenchHive()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "plumtick-bench-XXXXXX");
        folder = mkdtemp(pattern.data());
        hive = Hive::open(folder / "registry.db");
    }
    ~BenchHive()
    {
        // This object's hold on the hive ends before remove_all deletes the folder that holds its
        // file.
        hive.reset();
        std::filesystem::remove_all(folder);
    }
    // Every benchmark reads and writes its slots under MainKeyPath.
    RegKey key() { return hive->openKey(std::string(MainKeyPath)); }

    std::filesystem::path folder;
    std::shared_ptr<Hive> hive;
};

// Every slot armed, due every day and already fired today: the due check
// reads everything a due slot needs and firing stops at the fired date, so
// each round does the same work.
void armTenSlots(RegKey& key, const DateRules& dates)
{
    // Slots are numbered from 1 to SlotCount inclusive.
    for (int slot = 1; slot <= SlotCount; ++slot) {
        key.writeText(valueName(stem::StartDate, slot), dates.today());
        key.writeText(valueName(stem::Time, slot), "00:00:00");
        key.writeNumber(valueName(stem::Mode, slot), int(Mode::EveryDay));
        key.writeText(valueName(stem::FiredDate, slot), dates.today());
        key.writeText(valueName(stem::Message, slot),
                      "Przypomnienie numer " + std::to_string(slot) + "\r\nDruga linia");
    }
}

// Times one dueCheckTick over armed slots. After the loop, a visible note or any recorded alert
// fails the run, because a round that fired would time different work from the others.
void BM_DueCheckTenArmedSlots(benchmark::State& state)
{
    BenchHive bench;
    RegKey key = bench.key();
    SystemClock clock;
    DateRules dates(clock);
    Catalogue messages;
    test::FakeNoteWindow note;
    test::RecordingAlerts alerts;
    test::FakeLauncher launcher;
    test::RecordingPowerOff powerOff;
    test::ManualTicker ticker;
    test::FakeEngineSettings settings;
    ReminderEngine engine(EngineContext{key, dates, messages, note, alerts, launcher, powerOff,
                                        ticker, settings, bench.folder});
    // The slots are written once, outside the timed loop.
    armTenSlots(key, dates);
    for (auto _ : state)
        engine.dueCheckTick();
    if (note.isVisible() || !alerts.shown.empty())
        state.SkipWithError("the due check fired a slot");
}
BENCHMARK(BM_DueCheckTenArmedSlots)->Unit(benchmark::kMicrosecond);

// A slot due on three weekdays at the last minute of a far day.
SlotFields weekdaySlot()
{
    SlotFields fields;
    fields.hour.assign("23");
    fields.minute.assign("59");
    fields.startDate.assign("12/31/99");
    fields.mode = Mode::Weekdays;
    fields.message.assign("Dentysta o 18:30\nZabrać kartę");
    // Seven flags, one per weekday; the first, third and fifth are set.
    fields.days = {true, false, true, false, true, false, false};
    return fields;
}

// Each round saves the same fields into slot 3. A refused save ends the run, with the editor's
// alert text as the error.
void BM_EditorSave(benchmark::State& state)
{
    BenchHive bench;
    RegKey key = bench.key();
    SystemClock clock;
    DateRules dates(clock);
    Catalogue messages;
    const SlotFields fields = weekdaySlot();
    for (auto _ : state) {
        const SaveOutcome outcome = saveSlot(key, 3, fields, dates, messages);
        if (!outcome.saved)
            state.SkipWithError(outcome.alert.c_str());
    }
}
BENCHMARK(BM_EditorSave)->Unit(benchmark::kMillisecond);

// Fills each slot with a time, a start date, a 500-character message, weekday mode, the shutdown
// flag off and every weekday flag on, so the task file is written and read at full size.
void fillTenSlots(RegKey& key)
{
    for (int slot = 1; slot <= SlotCount; ++slot) {
        key.writeText(valueName(stem::Time, slot), "17:45:00");
        key.writeText(valueName(stem::StartDate, slot), "12/31/99");
        key.writeText(valueName(stem::Message, slot), std::string(500, 'z'));
        key.writeNumber(valueName(stem::Mode, slot), int(Mode::Weekdays));
        key.writeFlag(valueName(stem::Shutdown, slot), false);
        for (auto day : WeekdayStems)
            key.writeFlag(valueName(day, slot), true);
    }
}

void BM_ExportFullTaskFile(benchmark::State& state)
{
    BenchHive bench;
    RegKey key = bench.key();
    fillTenSlots(key);
    TaskFile image;
    // Each round overwrites the same file, and only exportTo is timed.
    const auto file = bench.folder / "Zadania.ptk";
    for (auto _ : state)
        if (!image.exportTo(file, key))
            state.SkipWithError("export failed");
}
BENCHMARK(BM_ExportFullTaskFile)->Unit(benchmark::kMillisecond);

void BM_ImportFullTaskFile(benchmark::State& state)
{
    BenchHive bench;
    RegKey key = bench.key();
    fillTenSlots(key);
    TaskFile image;
    const auto file = bench.folder / "Zadania.ptk";
    // The file is written once before timing; an import has nothing to read without it.
    if (!image.exportTo(file, key))
        state.SkipWithError("export failed");
    Catalogue messages;
    test::RecordingAlerts alerts;
    for (auto _ : state) {
        // Clearing the slots is kept out of the timed part, so each round times only read and
        // merge into an empty key. Anything but a Merged outcome fails the run.
        state.PauseTiming();
        deleteAllSlots(key);
        state.ResumeTiming();
        if (!image.read(file) ||
            image.merge(key, alerts, messages).outcome != MergeResult::Outcome::Merged)
            state.SkipWithError("import failed");
    }
}
BENCHMARK(BM_ImportFullTaskFile)->Unit(benchmark::kMillisecond);

} // namespace

// Supplies main, which parses the benchmark flags and runs every registered benchmark.
BENCHMARK_MAIN();
