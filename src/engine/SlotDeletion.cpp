/*
 * Deletes slots from the store and sets the shutdown counter back after each deletion; the
 * one-time variant deletes only a slot that still matches what fired.
 */
#include "engine/SlotDeletion.h"

#include "engine/ShutdownCountdown.h"
#include "store/RegKey.h"
#include "store/SlotSnapshot.h"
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

bool deleteFinishedOneTimeSlot(RegKey& key, ShutdownCountdown& countdown, const SlotSnapshot& fired)
{
    if (!fired.has(stem::Mode) || fired.number(stem::Mode) != int(Mode::Once))
        return false;
    {
        Transaction change(key);
        // Read inside the transaction, so that the comparison and the clear see the same stored
        // values; any difference leaves the slot in place.
        if (SlotSnapshot::read(key, fired.slot()) != fired)
            return false;
        clearSlotValues(key, fired.slot());
    }
    countdown.resetCounter();
    return true;
}

} // namespace plumtick
