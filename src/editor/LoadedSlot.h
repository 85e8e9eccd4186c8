#pragma once

#include "store/RegKey.h"

#include <array>
#include <optional>
#include <string>
#include <variant>

namespace plumtick {

// A slot's fifteen values as they were stored when the editor took the slot
// up, so that changes the user decides not to keep can be dropped without
// leaving the slot disarmed or half saved.
class LoadedSlot {
public:
    // Reads the slot's values as they are stored now. Store errors propagate.
    static LoadedSlot read(const RegKey& key, int slot);

    int slot() const { return m_slot; }

    // Writes every value back as it was read, text or number, and removes the
    // values that did not exist then: the time comes back, and with it the
    // slot is armed again exactly when it was armed before. One change, all
    // or nothing; a store error reaches the caller with the slot as it was.
    void putBack(RegKey& key) const;

private:
    static constexpr size_t ValueCount = 15;

    int m_slot = 1;
    // A text, or a number (the flags and the mode); nothing when missing.
    using Value = std::variant<std::string, int>;
    std::array<std::optional<Value>, ValueCount> m_values;
};

} // namespace plumtick
