#include "editor/LoadedSlot.h"

#include "store/RegKey.h"
#include "store/Transaction.h"
#include "store/ValueNames.h"

#include <initializer_list>
#include <string_view>
#include <utility>
#include <variant>

namespace plumtick {

namespace {

// What the reminder's own note writes: firing, "Jutro" and a postponement.
constexpr std::initializer_list<std::string_view> NoteMarks = {stem::FiredDate, stem::RepeatTime};

} // namespace

LoadedSlot LoadedSlot::read(const RegKey& key, int slot)
{
    return LoadedSlot(SlotSnapshot::read(key, slot));
}

void LoadedSlot::disarm(RegKey& key)
{
    Transaction change(key);
    SlotSnapshot now = SlotSnapshot::read(key, slot());
    if (!now.has(stem::Time))
        return;
    if (now != m_left)
        m_found = now;
    key.deleteValue(valueName(stem::Time, slot()));
    now.set(stem::Time, std::nullopt);
    m_left = std::move(now);
}

bool LoadedSlot::isAsLeft(const RegKey& key) const
{
    return SlotSnapshot::read(key, slot()) == m_left;
}

void LoadedSlot::takeAsLeft(const RegKey& key)
{
    m_left = SlotSnapshot::read(key, slot());
}

bool LoadedSlot::putBack(RegKey& key) const
{
    Transaction change(key);
    const SlotSnapshot now = SlotSnapshot::read(key, slot());
    if (!now.sameApartFrom(m_left, NoteMarks))
        return false;
    // Only what the edit changed is written: a value stored under a type it
    // cannot be read as was left alone by the edit and stays as it is, and
    // a mark the note set since stays too.
    for (const auto stem : SlotStems) {
        const auto& found = m_found.value(stem);
        const auto& left = m_left.value(stem);
        if (found == left || now.value(stem) != left)
            continue;
        const auto name = valueName(stem, slot());
        if (!found) {
            key.deleteValue(name);
        } else if (const auto* text = std::get_if<std::string>(&*found)) {
            key.writeText(name, *text);
        } else if (const auto* number = std::get_if<int>(&*found)) {
            key.writeNumber(name, *number);
        }
    }
    return true;
}

} // namespace plumtick
