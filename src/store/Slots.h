#pragma once

#include "store/ValueNames.h"

#include <array>
#include <string_view>

namespace plumtick {

class RegKey;

// Every value a slot may hold, in the order a deletion removes them.
inline constexpr std::array<std::string_view, 15> SlotStems = {
    stem::Time,     stem::RepeatTime, stem::StartDate, stem::Message,  stem::Mode,
    stem::Monday,   stem::Tuesday,    stem::Wednesday, stem::Thursday, stem::Friday,
    stem::Saturday, stem::Sunday,     stem::FiredDate, stem::Shutdown, stem::Program};

// A slot is armed while its slot time exists; only an armed slot can be due.
bool isArmed(const RegKey& key, int slot);

// Removes the slot's fifteen values, all or none: an error ends the deletion
// quietly and the slot stays whole. (The shutdown counter is reset by the
// engine, which owns it.)
void deleteSlotValues(RegKey& key, int slot);

// The same fifteen values removed, but a store error reaches the caller, for
// work that must not go on over a slot that still holds old values.
void clearSlotValues(RegKey& key, int slot);

// Removes the seven main values of every slot; weekday flags and repeat times
// stay. All or nothing: an error ends the operation quietly with every slot
// as it was.
void deleteAllSlots(RegKey& key);

} // namespace plumtick
