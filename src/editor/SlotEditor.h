#pragma once

#include "editor/SlotFields.h"
#include "language/Messages.h"
#include "store/ValueNames.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The task editor's rules, free of any window: how a slot's stored values
// become the editor's fields and how the fields are checked and written back.
// The main window keeps the purely visual state itself (save button, delete
// confirmation box, focus, blinks, selector colours) and shows the alerts.
namespace plumtick {

class Catalogue;
class DateRules;
class RegKey;

struct LoadOutcome {
    // 0, or the catalogue message to show: 26 when the stored time cannot be
    // shown on the 12-hour clock, 30 for a stored start date of the wrong
    // length. Loading stopped there; later fields were left as they were.
    std::optional<Message> alertMessage;

    bool stopped() const { return alertMessage.has_value(); }
};

// Fills the fields from the stored values of the slot, in the order the
// controls are filled, in the language and clock format in force. The window
// disables its save button and unchecks the delete box first; after a load
// that did not stop it gives the memo the focus when it is visible and empty.
// Store errors (a value of the wrong type) propagate.
LoadOutcome loadSlot(const RegKey& key, int slot, const DateRules& dates,
                     const Catalogue& catalogue, SlotFields& fields);

// Every edit of the slot calls this first: the slot loses its time value, so
// the due check cannot fire it half-edited until it is saved again.
void markChanged(RegKey& key, int slot);

struct SaveOutcome {
    enum class Focus { None, Hour, Minute };

    bool saved = false;
    std::string alert;         // the full text to show; empty when none
    Focus focus = Focus::None; // the box that takes the focus after the alert
    // The program was chosen and written: the window hides the memo. Set
    // even when a later write failed and the save was undone, because the
    // editor still holds the program.
    bool hideMemo = false;
};

enum class SaveScope {
    Fields,    // the editor's fields over what the slot holds
    WholeSlot, // the slot as if it held nothing before (see below)
};

// Checks the fields and writes the slot. A refusal by the checks writes
// nothing. A refusal over the shutdown or the program comes after the start
// date has been written and the fired date and repeat time removed; the slot
// stays disarmed because its time is written only after those two.
//
// The writes are one change (all or nothing). Errors: a RegistryError while
// writing the time, the message, the mode or the weekday flags, or a commit
// that fails, is reported as Message::CannotWriteData with saved false. A RegistryError
// while writing the start date, removing the fired date or repeat time, or
// handling the shutdown flag or the program propagates to the caller, whose
// guard shows it in a plain error box. Either way nothing of the save stays.
//
// WholeSlot writes the slot as the editor's save writes a slot that held
// nothing: every value the fields do not give (a program chosen elsewhere, a
// fired date) is removed in the same change. Every refusal comes before
// anything is written, and any store error is Message::CannotWriteData with nothing stored.
// The editor saves so when the slot it shows was changed by another process
// while it was being edited; the command line always does.
SaveOutcome saveSlot(RegKey& key, int slot, const SlotFields& fields, const DateRules& dates,
                     const Catalogue& catalogue, SaveScope scope = SaveScope::Fields);

// What the editor shows of a stored slot: its values other than the fired
// date and the repeat time, which the reminders themselves write. Two reads
// differ when another process changed the slot in between.
struct ShownValues {
    std::vector<std::string> values; // "name=kind:data", "name" when unreadable
    bool operator==(const ShownValues&) const = default;
};
ShownValues shownValues(const RegKey& key, int slot);

// "Nowe Zadanie": the first slot without a time value, even when it still
// holds other values (a slot under edit). Nothing when all ten are armed; the
// caller then shows Message::AllTasksTaken.
std::optional<int> newTaskSlot(const RegKey& key);

// Which slots are armed, slot 1 first: the selectors take the armed colour.
std::array<bool, SlotCount> armedSlots(const RegKey& key);

// The program link's caption: "Uruchom " and the program's bare name, or
// "Uruchom program ..." / "Run application ..." when none is chosen. Also
// used by the window after the user picks a program in the file dialog.
std::string programCaption(std::string_view program, const Catalogue& catalogue);

} // namespace plumtick
