#include "engine/SlotDeletion.h"

#include "engine/ShutdownCountdown.h"
#include "store/Slots.h"

namespace plumtick {

void deleteSlot(RegKey& key, ShutdownCountdown& countdown, int slot)
{
    deleteSlotValues(key, slot);
    countdown.resetCounter();
}

} // namespace plumtick
