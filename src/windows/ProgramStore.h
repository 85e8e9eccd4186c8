#pragma once

#include "engine/ProgramSettings.h"
#include "store/DateRules.h"
#include "store/RegKey.h"

#include <filesystem>
#include <memory>

namespace plumtick {

class Clock;
class Hive;

// What the running program keeps: the hive and its main key, the date rules
// over the clock, the data folder (Log.txt, the archive) and the settings
// read from the hive. Opened at start-up; throws FatalStartup when the hive
// or the data folder cannot be used.
struct ProgramStore {
    ProgramStore(const std::filesystem::path& hiveFile, const Clock& clock);

    std::shared_ptr<Hive> hive;
    RegKey key;
    DateRules dates;
    std::filesystem::path dataFolder;
    ProgramSettings settings;
};

} // namespace plumtick
