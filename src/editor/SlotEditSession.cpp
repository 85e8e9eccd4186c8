#include "editor/SlotEditSession.h"

#include "editor/SlotFields.h"

namespace plumtick {

void SlotEditSession::loaded(const RegKey& key, int slot)
{
    m_loadedSlot.reset();
    m_shownSlot = shownValues(key, slot);
    m_changedElsewhere = false;
}

void SlotEditSession::changing(RegKey& key, int slot, bool editUnderWay)
{
    if (shownValues(key, slot) != m_shownSlot)
        m_changedElsewhere = true;
    if (!editUnderWay || !m_loadedSlot || m_loadedSlot->slot() != slot)
        m_loadedSlot = LoadedSlot::read(key, slot);
    m_loadedSlot->disarm(key);
    m_shownSlot = shownValues(key, slot);
}

void SlotEditSession::drop(RegKey& key)
{
    if (!m_loadedSlot)
        return;
    const LoadedSlot dropped = std::move(*m_loadedSlot);
    m_loadedSlot.reset();
    dropped.putBack(key);
}

SaveOutcome SlotEditSession::save(RegKey& key, int slot, const SlotFields& fields,
                                  const DateRules& dates, const Catalogue& catalogue)
{
    // A slot changed elsewhere during the edit is written whole, as the
    // editor shows it: nothing of the other version stays beside it.
    const SaveScope scope =
        m_changedElsewhere || storeDiffers(key, slot) ? SaveScope::WholeSlot : SaveScope::Fields;
    // A save refused half-way leaves writes of the edit's own, which
    // dropping the edit undoes as well.
    const bool asLeft = m_loadedSlot && m_loadedSlot->slot() == slot && m_loadedSlot->isAsLeft(key);
    const SaveOutcome outcome = saveSlot(key, slot, fields, dates, catalogue, scope);
    if (!outcome.saved && asLeft)
        m_loadedSlot->takeAsLeft(key);
    if (outcome.saved || scope == SaveScope::Fields) {
        m_shownSlot = shownValues(key, slot);
        m_changedElsewhere = m_changedElsewhere && !outcome.saved;
    }
    return outcome;
}

bool SlotEditSession::storeDiffers(const RegKey& key, int slot) const
{
    return shownValues(key, slot) != m_shownSlot;
}

} // namespace plumtick
