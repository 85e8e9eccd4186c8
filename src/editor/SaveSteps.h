#pragma once

#include "editor/SlotEditor.h"

#include <optional>
#include <string>

// The steps of the editor's save, shared by every way of writing a slot from
// entered values: the editor's own save and the command line's whole-slot
// write. Each refusal carries the text the user is shown.
namespace plumtick {

SaveOutcome refusedSave(std::string alert, SaveOutcome::Focus focus = SaveOutcome::Focus::None);

struct EntryCheck {
    std::string time;                   // the time text to store, 24-hour
    std::optional<SaveOutcome> refusal; // set when the entries are refused
};

// The checks that need nothing stored: hour, minute, a.m. / p.m., and that
// the term has not passed.
EntryCheck checkEntries(const SlotFields& fields, const DateRules& dates,
                        const Catalogue& catalogue);

// Another slot already shuts the computer down, or the shutdown comes with a
// message: the text to show, nothing when the shutdown may be saved.
std::optional<std::string> shutdownRefusal(const RegKey& key, int slot, const SlotFields& fields,
                                           const Catalogue& catalogue);

// A program comes with a message.
std::optional<std::string> programRefusal(const SlotFields& fields, const Catalogue& catalogue);

// The writes of a save, in their order, for entries that passed the checks;
// makes the two refusals above after the start date has been written. The
// caller holds the transaction.
SaveOutcome writeSlot(RegKey& key, int slot, const SlotFields& fields, const std::string& time,
                      const Catalogue& catalogue);

} // namespace plumtick
