#pragma once

#include <optional>
#include <string>

namespace plumtick {
class Catalogue;
class DateRules;
class RegKey;
} // namespace plumtick

// What "list" and "show" print. Store errors (a value of the wrong type)
// propagate as RegistryError.
namespace plumtick::ctl {

// The ten slots, one row each, as a table no wider than width characters:
// number, time, start date, repeat, the next firing (by the due rules at the
// moment of the date rules' clock) and the task text the task table shows,
// the last cut to fit; whole without a width.
std::string slotTable(const RegKey& key, const Catalogue& catalogue, const DateRules& dates,
                      std::optional<int> width);

// What a slot holds, on one line: its time (or that it is being edited),
// start date, repeat and task text; nothing for a slot that holds nothing.
std::optional<std::string> slotSummary(const RegKey& key, int slot, const Catalogue& catalogue,
                                       const DateRules& dates);

// The same as a JSON array of ten objects, each as slotJson gives it.
std::string slotListJson(const RegKey& key, const Catalogue& catalogue, const DateRules& dates);

// Every stored value of one slot, one per line under a label in the
// language in force, and a last line with the next firing.
std::string slotValues(const RegKey& key, int slot, const Catalogue& catalogue,
                       const DateRules& dates);

// One slot as the JSON object that "list" and "show" both give: what the
// listing shows and every stored value, dates in ISO 8601; null where
// nothing is stored.
std::string slotJson(const RegKey& key, int slot, const Catalogue& catalogue,
                     const DateRules& dates);

} // namespace plumtick::ctl
