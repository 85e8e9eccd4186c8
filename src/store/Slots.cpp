/*
 * Helpers over a slot's values by name: a slot is armed when its slot-time value exists, and the
 * delete functions test each value with exists before deleting it. deleteSlotValues and
 * deleteAllSlots wrap their deletions in a Transaction and swallow RegistryError; the exception
 * leaves the Transaction's scope before the catch runs, so its destructor rolls the change back
 * first.
 */
#include "store/Slots.h"

#include "store/RegKey.h"
#include "store/RegistryError.h"
#include "store/Transaction.h"
#include "store/ValueNames.h"

#include <array>

namespace plumtick {

namespace {

// Seven stems only: repeat times and weekday flags are left in place.
constexpr std::array<std::string_view, 7> DeleteAllOrder = {
    stem::Time,    stem::StartDate, stem::FiredDate, stem::Message,
    stem::Program, stem::Mode,      stem::Shutdown};

} // namespace

bool isArmed(const RegKey& key, int slot)
{
    return key.exists(valueName(stem::Time, slot));
}

void clearSlotValues(RegKey& key, int slot)
{
    for (auto s : SlotStems) {
        const auto name = valueName(s, slot);
        if (key.exists(name))
            key.deleteValue(name);
    }
}

void deleteSlotValues(RegKey& key, int slot)
{
    try {
        Transaction change(key);
        clearSlotValues(key, slot);
    } catch (const RegistryError&) {
    }
}

void deleteAllSlots(RegKey& key)
{
    try {
        Transaction change(key);
        for (int slot = 1; slot <= SlotCount; ++slot)
            for (auto s : DeleteAllOrder) {
                const auto name = valueName(s, slot);
                if (key.exists(name))
                    key.deleteValue(name);
            }
    } catch (const RegistryError&) {
    }
}

} // namespace plumtick
