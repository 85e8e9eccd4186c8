#pragma once

#include "editor/SlotEditor.h"

namespace plumtick {

// Writes a slot from scratch with the given entries, as the editor's save
// writes them into a slot that held nothing: every value the entries do not
// give is removed. The command line sets slots this way. It checks what the
// editor checks, and in addition what a window's controls keep in bounds
// there: shutdown and a program at once (message 9), a message over the
// memo's limit, a program that is not an executable file. Every refusal comes
// before anything is written, so a refused call leaves the store untouched;
// the writes are one change.
//
// Errors: a store write or commit that fails gives message 8 with nothing
// changed; an unreadable value of another slot (the shutdown check)
// propagates as RegistryError.
SaveOutcome replaceSlot(RegKey& key, int slot, const SlotFields& fields, const DateRules& dates,
                        const Catalogue& catalogue);

} // namespace plumtick
