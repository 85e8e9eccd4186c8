#pragma once

#include "editor/SlotEditor.h"

namespace plumtick {

// Writes a slot from scratch with the given entries: the editor's save of the
// whole slot (SaveScope::WholeSlot), after the checks of what a window's
// controls keep in bounds and a command line does not: shutdown and a program
// at once (Message::ProgramAlreadyChosen), a message that is not valid UTF-8, holds a control
// character other than a line break or is over the memo's limit in
// characters, a program that does not exist or is not an executable file. Every refusal comes
// before anything is written, so a refused call leaves the store untouched; the writes are one
// change.
//
// Errors: a store write or commit that fails gives Message::CannotWriteData with nothing
// changed; an unreadable value of another slot (the shutdown check)
// propagates as RegistryError.
SaveOutcome replaceSlot(RegKey& key, int slot, const SlotFields& fields, const DateRules& dates,
                        const Catalogue& catalogue);

} // namespace plumtick
