/*
 * Builds the engine's parts from one EngineContext and sends each slot deletion to the shared free
 * function.
 */
#include "engine/ReminderEngine.h"

#include "engine/SlotDeletion.h"

namespace plumtick {

// Members are built in their declaration order, so each part gets only parts already constructed:
// m_firing needs m_launch, m_countdown and m_archive first.
ReminderEngine::ReminderEngine(const EngineContext& c)
    : m_key(c.mainKey), m_heldAlerts(c.alerts),
      m_countdown(c.mainKey, c.countdownTicker, c.note, c.powerOff, c.alerts, c.messages),
      m_launch(c.launcher, m_heldAlerts, c.messages),
      m_archive(c.dates, m_heldAlerts, c.messages, c.dataFolder),
      m_firing(c.mainKey, c.dates, c.note, m_launch, m_countdown, m_archive, c.settings),
      m_dueCheck(c.mainKey, c.dates, c.note, m_firing, m_heldAlerts, c.messages),
      m_closing(c.mainKey, c.dates, c.note, m_countdown, m_firing)
{
}

void ReminderEngine::deleteSlot(int slot)
{
    plumtick::deleteSlot(m_key, m_countdown, slot);
}

} // namespace plumtick
