#include "engine/SlotDeletion.h"

#include "engine/ShutdownCountdown.h"
#include "store/RegKey.h"
#include "store/Slots.h"
#include "store/Transaction.h"
#include "store/ValueNames.h"

#include <string>

namespace plumtick {

void deleteSlot(RegKey& key, ShutdownCountdown& countdown, int slot)
{
    deleteSlotValues(key, slot);
    countdown.resetCounter();
}

bool deleteFinishedOneTimeSlot(RegKey& key, ShutdownCountdown& countdown, int slot)
{
    {
        Transaction change(key);
        const std::string modeName = valueName(stem::Tryb, slot);
        if (!key.exists(modeName) || key.readNumber(modeName) != int(Mode::Once))
            return false;
        clearSlotValues(key, slot);
    }
    countdown.resetCounter();
    return true;
}

} // namespace plumtick
