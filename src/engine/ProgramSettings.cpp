#include "engine/ProgramSettings.h"

#include "store/RegKey.h"
#include "store/RegistryError.h"
#include "store/Transaction.h"
#include "store/ValueNames.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace plumtick {

namespace {

// The stored number, or nothing when the value is missing or is not a number.
std::optional<int> readStoredNumber(const RegKey& key, std::string_view name)
{
    if (!key.exists(name))
        return std::nullopt;
    try {
        return key.readNumber(name);
    } catch (const RegistryError& error) {
        if (error.kind() != RegistryError::Kind::WrongType)
            throw;
        return std::nullopt;
    }
}

bool isStoredWithWrongType(const RegKey& key, std::string_view name)
{
    return key.exists(name) && !readStoredNumber(key, name);
}

} // namespace

void ProgramSettings::load(RegKey& key)
{
    if (const auto archiving = readStoredNumber(key, global::ArchiveTasks))
        m_archiving = *archiving != 0;
    else if (key.exists(global::ArchiveTasks))
        storeArchiving(key, m_archiving);

    if (const auto stored = readStoredNumber(key, global::NoteSpeed)) {
        const int used = std::clamp(*stored, 0, MaxSmoothness);
        if (used != m_smoothness || used != *stored)
            storeSmoothness(key, used);
    } else if (key.exists(global::NoteSpeed)) {
        storeSmoothness(key, m_smoothness);
    }

    // "24 h" is only ever tested for existence, but a repaired pair must be
    // a pair that can be read.
    if (isStoredWithWrongType(key, global::Clock12) ||
        isStoredWithWrongType(key, global::Clock24)) {
        const auto twelve = readStoredNumber(key, global::Clock12);
        storeClockChoice(key, twelve && *twelve != 0);
    }
}

void ProgramSettings::storeArchiving(RegKey& key, bool on)
{
    m_archiving = on;
    try {
        key.writeFlag(global::ArchiveTasks, on);
    } catch (const RegistryError&) {
        // A setting that cannot be stored still holds for this run.
    }
}

void ProgramSettings::storeSmoothness(RegKey& key, int ms)
{
    m_smoothness = std::clamp(ms, 0, MaxSmoothness);
    try {
        key.writeNumber(global::NoteSpeed, m_smoothness);
    } catch (const RegistryError&) {
    }
}

std::optional<std::string> storedPowerOffCommand(const RegKey& key)
{
    try {
        std::string command = key.readText(global::PowerOffCommand);
        if (!command.empty())
            return command;
    } catch (const RegistryError& error) {
        if (error.kind() != RegistryError::Kind::WrongType)
            throw;
    }
    return std::nullopt;
}

bool twelveHourClockStored(const RegKey& key)
{
    return key.exists(global::Clock12) && key.readFlag(global::Clock12);
}

void storeClockChoice(RegKey& key, bool twelveHour)
{
    try {
        // Both or neither: a crash between them would leave both clocks on.
        Transaction change(key);
        key.writeFlag(global::Clock24, !twelveHour);
        key.writeFlag(global::Clock12, twelveHour);
    } catch (const RegistryError&) {
    }
}

} // namespace plumtick
