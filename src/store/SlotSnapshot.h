#pragma once

#include "store/Slots.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace plumtick {

class RegKey;

// A slot's fifteen values as one read found them. Whoever judges a slot and
// then changes it (the due check firing it, the editor putting back a time it
// removed) checks first that the slot still holds what was judged: the
// command line, an import, a note or another copy of the program may have
// changed it in between, and their change wins.
class SlotSnapshot {
public:
    // A value the store holds under a type it cannot be read as (a number
    // kept as text data): it counts as present, and reading it fails.
    struct Unreadable {
        bool operator==(const Unreadable&) const = default;
    };
    using Value = std::variant<std::string, int, Unreadable>;

    // Reads the slot's values as they are stored now. Errors of the hive as
    // a whole propagate.
    static SlotSnapshot read(const RegKey& key, int slot);

    int slot() const { return m_slot; }

    bool has(std::string_view stem) const { return value(stem).has_value(); }
    const std::optional<Value>& value(std::string_view stem) const;
    void set(std::string_view stem, std::optional<Value> value);

    // Read as the store reads them: a missing text is empty, a missing
    // number is an error of kind Missing, and a value of the other type an
    // error of kind WrongType.
    std::string text(std::string_view stem) const;
    int number(std::string_view stem) const;

    bool operator==(const SlotSnapshot&) const = default;
    // Equal in every value but those named.
    bool sameApartFrom(const SlotSnapshot& other,
                       std::initializer_list<std::string_view> stems) const;

private:
    static size_t indexOf(std::string_view stem);

    int m_slot = 1;
    std::array<std::optional<Value>, SlotStems.size()> m_values;
};

} // namespace plumtick
