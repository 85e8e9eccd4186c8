#include "engine/ProgramSettings.h"

#include "store/RegKey.h"
#include "store/RegistryError.h"
#include "store/ValueNames.h"

namespace plumtick {

void ProgramSettings::load(const RegKey& key)
{
    try {
        if (key.exists(global::ArchiwizujZadania))
            m_archiving = key.readNumber(global::ArchiwizujZadania) != 0;
        if (key.exists(global::Plynnosc)) {
            const int stored = key.readNumber(global::Plynnosc);
            if (stored >= 0 && stored <= 10)
                m_smoothness = stored;
        }
    } catch (const RegistryError&) {
    }
}

} // namespace plumtick
