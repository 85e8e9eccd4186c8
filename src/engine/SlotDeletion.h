#pragma once

namespace plumtick {

class RegKey;
class ShutdownCountdown;

// The one way to delete a slot (closing a one-time note, the editor's delete
// button): removes its values quietly and sets the shutdown counter back.
void deleteSlot(RegKey& key, ShutdownCountdown& countdown, int slot);

} // namespace plumtick
