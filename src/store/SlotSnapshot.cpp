/*
 * Captures a slot's fifteen values in an array ordered like SlotStems, each an empty optional when
 * missing, or a string, an int or the Unreadable marker. read probes each name with exists, then
 * tries it as text and then as a number, so the snapshot records whichever type the store holds.
 * text and number reapply the store's missing and wrong-type rules to the captured values, and the
 * comparisons let a caller tell whether a slot changed since it was read.
 */
#include "store/SlotSnapshot.h"

#include "store/RegKey.h"
#include "store/RegistryError.h"
#include "store/ValueNames.h"

#include <algorithm>
#include <stdexcept>

namespace plumtick {

namespace {

using Kind = RegistryError::Kind;

std::string describe(std::string_view stem, int slot)
{
    return std::string(MainKeyPath) + "\\" + valueName(stem, slot);
}

} // namespace

SlotSnapshot SlotSnapshot::read(const RegKey& key, int slot)
{
    SlotSnapshot snapshot;
    // Kept so that error messages name the right slot's value.
    snapshot.m_slot = slot;
    for (size_t i = 0; i < SlotStems.size(); ++i) {
        const auto name = valueName(SlotStems[i], slot);
        // A missing value leaves its optional empty, which compares unequal to any stored value,
        // even an empty text.
        if (!key.exists(name))
            continue;
        // Whatever its type: a flag or mode stored as text by another program
        // is kept as the text it is.
        try {
            snapshot.m_values[i] = key.readText(name);
        } catch (const RegistryError& error) {
            // Only a wrong type leads on to the number attempt; a hive error propagates at once.
            if (error.kind() != Kind::WrongType)
                throw;
            try {
                snapshot.m_values[i] = key.readNumber(name);
            } catch (const RegistryError& again) {
                if (again.kind() != Kind::WrongType)
                    throw;
                // Neither text nor number: it is kept as Unreadable, so it still counts as present
                // and compares equal only to another Unreadable.
                snapshot.m_values[i] = Unreadable{};
            }
        }
    }
    return snapshot;
}

size_t SlotSnapshot::indexOf(std::string_view stem)
{
    const auto found = std::find(SlotStems.begin(), SlotStems.end(), stem);
    // An unknown stem is a logic_error rather than a RegistryError.
    if (found == SlotStems.end())
        throw std::logic_error("not a value of a slot: " + std::string(stem));
    return static_cast<size_t>(found - SlotStems.begin());
}

const std::optional<SlotSnapshot::Value>& SlotSnapshot::value(std::string_view stem) const
{
    return m_values[indexOf(stem)];
}

void SlotSnapshot::set(std::string_view stem, std::optional<Value> value)
{
    m_values[indexOf(stem)] = std::move(value);
}

std::string SlotSnapshot::text(std::string_view stem) const
{
    const auto& held = value(stem);
    if (!held)
        return {};
    if (const auto* text = std::get_if<std::string>(&*held))
        return *text;
    throw RegistryError(Kind::WrongType, describe(stem, m_slot) + " is not a text");
}

int SlotSnapshot::number(std::string_view stem) const
{
    const auto& held = value(stem);
    if (!held)
        throw RegistryError(Kind::Missing, describe(stem, m_slot) + " does not exist");
    if (const auto* number = std::get_if<int>(&*held))
        return *number;
    throw RegistryError(Kind::WrongType, describe(stem, m_slot) + " is not a number");
}

bool SlotSnapshot::sameApartFrom(const SlotSnapshot& other,
                                 std::initializer_list<std::string_view> stems) const
{
    // Snapshots of different slots never count as the same.
    if (m_slot != other.m_slot)
        return false;
    for (size_t i = 0; i < SlotStems.size(); ++i) {
        if (std::find(stems.begin(), stems.end(), SlotStems[i]) != stems.end())
            continue;
        // A missing value differs from a present one, and an int differs from a string even when
        // they look alike.
        if (m_values[i] != other.m_values[i])
            return false;
    }
    return true;
}

} // namespace plumtick
