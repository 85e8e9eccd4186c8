#pragma once

namespace plumtick {

class RegKey;
class ShutdownCountdown;

// The one way to delete a slot (closing a one-time note, the editor's delete
// button): removes its values quietly and sets the shutdown counter back.
void deleteSlot(RegKey& key, ShutdownCountdown& countdown, int slot);

// A one-time slot that has done its work with no note for the user to close
// (its program started, its power-off countdown ran out) is deleted as the
// close button would, in one transaction; otherwise it would act again at the
// next start. Every-day and weekday slots stay. True when the slot was
// deleted; a store error reaches the caller and leaves the slot whole.
bool deleteFinishedOneTimeSlot(RegKey& key, ShutdownCountdown& countdown, int slot);

} // namespace plumtick
