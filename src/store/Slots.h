#pragma once

namespace plumtick {

class RegKey;

// A slot is armed while its slot time exists; only an armed slot can be due.
bool isArmed(const RegKey& key, int slot);

// Removes the slot's fifteen values. An error ends the deletion quietly and
// leaves what was already removed removed. (The shutdown counter is reset by
// the engine, which owns it.)
void deleteSlotValues(RegKey& key, int slot);

// The same fifteen values removed, but a store error reaches the caller, for
// work that must not go on over a slot that still holds old values.
void clearSlotValues(RegKey& key, int slot);

// Removes the seven main values of every slot; weekday flags and repeat times
// stay. An error ends the operation quietly.
void deleteAllSlots(RegKey& key);

} // namespace plumtick
