#pragma once

#include "store/SlotSnapshot.h"

namespace plumtick {

class RegKey;

// A slot as the editor found it at the first key of an edit, and as the
// edit's own writes have left it since: the time taken away so that the slot
// cannot fire half edited, and what a save refused half-way wrote. Changes
// the user decides not to keep are undone from these two, and only these:
// the note, the command line, an import or another copy of the program may
// have changed the slot meanwhile, and their change wins. The note's own
// marks (the fired date, the repeat time of a postponement) belong to the
// same reminder: the edit is undone beside them, so that a note put off
// during the edit comes back when it was put off to.
class LoadedSlot {
public:
    // Reads the slot as it is stored now, before the edit writes anything.
    // Store errors propagate.
    static LoadedSlot read(const RegKey& key, int slot);

    int slot() const { return m_found.slot(); }

    // Takes the slot's time away for the edit, at each of its keys. A time
    // that another writer has put in since the edit began (the command line,
    // an import, another copy) is taken away as well, and that writer's
    // reminder is then what dropping the edit gives back.
    void disarm(RegKey& key);

    // True while the slot holds what the edit's own writes left in it, that
    // is, nobody else has changed it since.
    bool isAsLeft(const RegKey& key) const;
    // After a write of the edit's own: the slot as it is stored now is what
    // the edit left. The caller makes sure it was as left before the write.
    void takeAsLeft(const RegKey& key);

    // Undoes the edit's writes: the time comes back, and with it the slot is
    // armed again exactly when it was armed before. Only while the slot is
    // as the edit left it, its fired date and repeat time aside (a note's
    // change of those stays); otherwise nothing is written and the slot
    // keeps what it holds now. True when the slot was put back. One change,
    // all or nothing; a store error reaches the caller with the slot as it
    // was.
    bool putBack(RegKey& key) const;

private:
    explicit LoadedSlot(SlotSnapshot found) : m_found(found), m_left(std::move(found)) {}

    SlotSnapshot m_found;
    SlotSnapshot m_left;
};

} // namespace plumtick
