#pragma once

namespace plumtick {

class RegKey;
class ShutdownCountdown;
class SlotSnapshot;

// The one way to delete a slot (closing a one-time note, the editor's delete
// button): removes its values quietly and sets the shutdown counter back.
void deleteSlot(RegKey& key, ShutdownCountdown& countdown, int slot);

// A one-time slot that has done its work with no note for the user to close
// (its program started, its power-off countdown ran out) is deleted as the
// close button would, in one transaction; otherwise it would act again at the
// next start. Every-day and weekday slots stay, and so does a slot that no
// longer holds what fired (changed meanwhile by the command line, an import
// or the editor): that is another reminder now. True when the slot was
// deleted; a store error reaches the caller and leaves the slot whole.
bool deleteFinishedOneTimeSlot(RegKey& key, ShutdownCountdown& countdown,
                               const SlotSnapshot& fired);

} // namespace plumtick
