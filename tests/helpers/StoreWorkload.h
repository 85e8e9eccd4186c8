#pragma once

#include "editor/SlotEditor.h"
#include "store/RegKey.h"
#include "store/RegistryError.h"
#include "store/ValueNames.h"

#include <map>
#include <string>

// The changes that the crash and race tests make in a child process and
// again, for reference, in the test itself.
namespace plumtick::test {

// Two versions of the same slot that differ in every value the editor writes
// apart from the shutdown flag, so that a slot holding parts of both shows.
inline SlotFields savedVersion(int version, int slot)
{
    SlotFields f;
    const bool b = version % 2 == 1;
    f.hour = b ? "21" : "08";
    f.minute = b ? "40" : "15";
    f.startDate = b ? "12/31/99" : "12/30/99";
    f.mode = b ? Mode::Once : Mode::Weekdays;
    f.days = b ? std::array<bool, 7>{false, true, false, true, false, true, true}
               : std::array<bool, 7>{true, false, true, false, true, false, false};
    f.message = (b ? "Wersja B, zadanie " : "Wersja A, zadanie ") + std::to_string(slot) +
                (b ? "\nDruga linia" : "");
    return f;
}

// Every value of the slot as "type:data", to compare whole slots.
inline std::map<std::string, std::string> slotSnapshot(const RegKey& key, int slot)
{
    std::map<std::string, std::string> values;
    for (auto s : {stem::Time, stem::RepeatTime, stem::StartDate, stem::Message, stem::Mode,
                   stem::Monday, stem::Tuesday, stem::Wednesday, stem::Thursday, stem::Friday,
                   stem::Saturday, stem::Sunday, stem::FiredDate, stem::Shutdown, stem::Program}) {
        const auto name = valueName(s, slot);
        if (!key.exists(name))
            continue;
        try {
            values[name] = "1:" + key.readText(name);
        } catch (const RegistryError&) {
            values[name] = "4:" + std::to_string(key.readNumber(name));
        }
    }
    return values;
}

} // namespace plumtick::test
