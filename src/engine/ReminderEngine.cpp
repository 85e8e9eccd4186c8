#include "engine/ReminderEngine.h"

#include "engine/SlotDeletion.h"

namespace plumtick {

ReminderEngine::ReminderEngine(const EngineContext& c)
    : m_key(c.mainKey),
      m_countdown(c.mainKey, c.countdownTicker, c.note, c.powerOff, c.alerts, c.messages),
      m_launch(c.launcher, c.alerts, c.messages),
      m_archive(c.mainKey, c.dates, c.alerts, c.messages, c.dataFolder),
      m_firing(c.mainKey, c.dates, c.note, m_launch, m_countdown, m_archive, c.settings),
      m_dueCheck(c.mainKey, c.dates, c.note, m_firing, c.alerts, c.messages),
      m_closing(c.mainKey, c.dates, c.note, m_countdown, m_firing)
{
}

void ReminderEngine::deleteSlot(int slot)
{
    plumtick::deleteSlot(m_key, m_countdown, slot);
}

} // namespace plumtick
