#include "engine/ProgramSettings.h"

#include "store/RegKey.h"
#include "store/RegistryError.h"
#include "store/ValueNames.h"

#include <algorithm>

namespace plumtick {

void ProgramSettings::load(RegKey& key)
{
    if (key.exists(global::ArchiwizujZadania))
        m_archiving = key.readNumber(global::ArchiwizujZadania) != 0;
    if (key.exists(global::Plynnosc)) {
        const int stored = key.readNumber(global::Plynnosc);
        const int used = std::clamp(stored, 0, MaxSmoothness);
        if (used != m_smoothness || used != stored)
            storeSmoothness(key, used);
    }
}

void ProgramSettings::storeArchiving(RegKey& key, bool on)
{
    m_archiving = on;
    try {
        key.writeFlag(global::ArchiwizujZadania, on);
    } catch (const RegistryError&) {
        // A setting that cannot be stored still holds for this run.
    }
}

void ProgramSettings::storeSmoothness(RegKey& key, int ms)
{
    m_smoothness = std::clamp(ms, 0, MaxSmoothness);
    try {
        key.writeNumber(global::Plynnosc, m_smoothness);
    } catch (const RegistryError&) {
    }
}

bool twelveHourClockStored(const RegKey& key)
{
    return key.exists(global::Zegar12) && key.readFlag(global::Zegar12);
}

void storeClockChoice(RegKey& key, bool twelveHour)
{
    try {
        key.writeFlag(global::Zegar24, !twelveHour);
        key.writeFlag(global::Zegar12, twelveHour);
    } catch (const RegistryError&) {
    }
}

} // namespace plumtick
