#pragma once

#include <string>

namespace plumtick {
class Catalogue;
class RegKey;
} // namespace plumtick

// What "list" and "show" print. Store errors (a value of the wrong type)
// propagate as RegistryError.
namespace plumtick::ctl {

// The ten slots, one row each, as a table no wider than width characters:
// number, time, start date, repeat and the task text the task table shows,
// the last cut to fit.
std::string slotTable(const RegKey& key, const Catalogue& catalogue, int width);

// The same as a JSON array of ten objects.
std::string slotListJson(const RegKey& key, const Catalogue& catalogue);

// Every stored value of one slot under its stored name, one per line.
std::string slotValues(const RegKey& key, int slot);

// Every stored value of one slot as a JSON object; null where none is stored.
std::string slotValuesJson(const RegKey& key, int slot);

} // namespace plumtick::ctl
