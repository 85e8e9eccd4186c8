#pragma once

#include "editor/LoadedSlot.h"
#include "editor/SlotEditor.h"

#include <optional>

namespace plumtick {

class Catalogue;
class DateRules;
class RegKey;
struct SlotFields;

// One edit of the slot on screen against the hive: the slot as it was
// stored before the edit's first change, so that dropping the edit puts it
// back, and whether another process (plumtickctl, an import elsewhere)
// changed the slot meanwhile, so that saving replaces it whole.
class SlotEditSession {
public:
    // The slot was loaded afresh: no edit is under way.
    void loaded(const RegKey& key, int slot);
    // The user changed something on screen. The slot is disarmed until it
    // is saved, so that it cannot fire half edited. editUnderWay: changes of
    // this slot were made before and not saved.
    void changing(RegKey& key, int slot, bool editUnderWay);
    // Puts the slot back as it was stored before the edit; what others
    // wrote to it meanwhile (its note, the command line, an import) stays.
    void drop(RegKey& key);
    // Saves the fields; a refused save leaves the slot as the edit left it.
    SaveOutcome save(RegKey& key, int slot, const SlotFields& fields, const DateRules& dates,
                     const Catalogue& catalogue);
    // Whether the stored slot is no longer what the editor last showed or
    // wrote.
    bool storeDiffers(const RegKey& key, int slot) const;
    // The store changed during the edit: its save replaces the slot whole.
    void changedElsewhere() { m_changedElsewhere = true; }

private:
    std::optional<LoadedSlot> m_loadedSlot;
    ShownValues m_shownSlot;
    bool m_changedElsewhere = false;
};

} // namespace plumtick
