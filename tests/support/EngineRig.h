#pragma once

#include "FakeClock.h"
#include "FakePorts.h"
#include "TempDir.h"
#include "engine/ReminderEngine.h"
#include "language/Catalogue.h"
#include "store/DateRules.h"
#include "store/Hive.h"
#include "store/RegKey.h"
#include "store/RegistryError.h"
#include "store/ValueNames.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plumtick::test {

// Monday 14 December 2026 and the days around it, as date texts.
inline constexpr const char* Monday = "12/14/26";
inline constexpr const char* Tuesday = "12/15/26";
inline constexpr const char* EarlierDay = "12/01/26";
inline constexpr const char* LaterDay = "12/20/26";

// A slot as the editor saves it.
struct SlotSetup {
    // With the default time, a slot falls in the minute the rig's clock stands at, 17:45.
    std::string time = "17:45:00";
    std::string start = Monday;
    // An empty mode means no Mode value is written at all.
    std::optional<int> mode = 1;
    std::string message = "Dentysta o 18:30";
    std::string program = {}; // written only when not empty
    bool shutdown = false;
    // These views are matched against WeekdayStems by content, so any view holding the same text
    // turns that day on.
    std::vector<std::string_view> weekdays = {}; // set true; the other flags false
};

// The reminder engine on a real hive in a temporary folder, with the
// platform's edge faked. The clock stands on Monday 14 December 2026, 17:45:30.
class EngineRig {
public:
    EngineRig() : EngineRig(std::nullopt) {}
    // The engine is handed the member this->dataFolder, not the parameter, so what it refers to
    // lives as long as the rig.
    explicit EngineRig(std::optional<std::filesystem::path> dataFolder)
        : hive(Hive::open(dir / "registry.db")), key(hive->openKey(std::string(MainKeyPath))),
          clock({2026, 12, 14, 17, 45, 30}), dates(clock),
          dataFolder(dataFolder ? *dataFolder : dir / "share" / "Plumtick"),
          engine(EngineContext{key, dates, messages, note, alerts, launcher, powerOff, ticker,
                               settings, this->dataFolder})
    {
    }

    void writeSlot(int slot, const SlotSetup& s)
    {
        key.writeText(valueName(stem::Time, slot), s.time);
        key.writeText(valueName(stem::StartDate, slot), s.start);
        key.writeText(valueName(stem::Message, slot), s.message);
        if (s.mode)
            key.writeNumber(valueName(stem::Mode, slot), *s.mode);
        // Shutdown and all weekday flags are written even when false, so they overwrite an earlier
        // writeSlot on the same slot. An empty program leaves any earlier Program value in place.
        key.writeFlag(valueName(stem::Shutdown, slot), s.shutdown);
        for (auto day : WeekdayStems) {
            bool on = false;
            for (auto chosen : s.weekdays)
                on = on || chosen == day;
            key.writeFlag(valueName(day, slot), on);
        }
        if (!s.program.empty())
            key.writeText(valueName(stem::Program, slot), s.program);
    }

    bool has(std::string_view stemName, int slot) const
    {
        return key.exists(valueName(stemName, slot));
    }
    std::string text(std::string_view stemName, int slot) const
    {
        return key.readText(valueName(stemName, slot));
    }
    bool firedToday(int slot) const { return text(stem::FiredDate, slot) == dates.today(); }

    // Every value of the slot, texts and numbers alike, to see whether
    // anything changed.
    std::map<std::string, std::string> snapshot(int slot) const
    {
        std::vector<std::string_view> stems = {stem::Time,     stem::StartDate, stem::FiredDate,
                                               stem::Message,  stem::Program,   stem::Mode,
                                               stem::Shutdown, stem::RepeatTime};
        stems.insert(stems.end(), WeekdayStems.begin(), WeekdayStems.end());
        std::map<std::string, std::string> values;
        for (auto s : stems) {
            const auto name = valueName(s, slot);
            if (!key.exists(name))
                continue;
            // A value that cannot be read as text is read as a number and stored with a leading
            // "#". For example, Mode 1 becomes "#1", which differs from a text value "1".
            try {
                values[name] = key.readText(name);
            } catch (const RegistryError&) {
                values[name] = "#" + std::to_string(key.readNumber(name));
            }
        }
        return values;
    }

    // The engine is declared last, because it is built from references to the members above it,
    // and those must already exist.
    TempDir dir;
    std::shared_ptr<Hive> hive;
    RegKey key;
    FakeClock clock;
    DateRules dates;
    Catalogue messages;
    FakeNoteWindow note;
    RecordingAlerts alerts;
    FakeLauncher launcher;
    RecordingPowerOff powerOff;
    ManualTicker ticker;
    FakeEngineSettings settings;
    std::filesystem::path dataFolder;
    ReminderEngine engine;
};

} // namespace plumtick::test
