#include "editor/LoadedSlot.h"

#include "store/RegistryError.h"
#include "store/Slots.h"
#include "store/Transaction.h"
#include "store/ValueNames.h"

#include <string_view>

namespace plumtick {

LoadedSlot LoadedSlot::read(const RegKey& key, int slot)
{
    static_assert(SlotStems.size() == ValueCount);
    LoadedSlot loaded;
    loaded.m_slot = slot;
    for (size_t i = 0; i < SlotStems.size(); ++i) {
        const auto name = valueName(SlotStems[i], slot);
        if (!key.exists(name))
            continue;
        // Whatever its type: a flag or mode stored as text by another program
        // is put back as the text it was.
        try {
            loaded.m_values[i] = key.readText(name);
        } catch (const RegistryError& error) {
            if (error.kind() != RegistryError::Kind::WrongType)
                throw;
            loaded.m_values[i] = key.readNumber(name);
        }
    }
    return loaded;
}

void LoadedSlot::putBack(RegKey& key) const
{
    Transaction change(key);
    for (size_t i = 0; i < SlotStems.size(); ++i) {
        const auto name = valueName(SlotStems[i], m_slot);
        if (!m_values[i]) {
            if (key.exists(name))
                key.deleteValue(name);
        } else if (const auto* text = std::get_if<std::string>(&*m_values[i])) {
            key.writeText(name, *text);
        } else {
            key.writeNumber(name, std::get<int>(*m_values[i]));
        }
    }
}

} // namespace plumtick
