/*
 * Queues alert texts while held and shows them in order once released; release hands the draining
 * to the deferral callback when one is set, and showWaiting empties the queue one box at a time.
 */
#include "engine/HeldAlerts.h"

#include <algorithm>
#include <utility>

namespace plumtick {

void HeldAlerts::showAlert(const std::string& text)
{
    if (isKnown(text))
        return;
    m_waiting.push_back(text);
    if (!m_held)
        release();
}

void HeldAlerts::release()
{
    m_held = false;
    if (m_waiting.empty())
        return;
    if (m_defer)
        m_defer([this] { showWaiting(); });
    else
        showWaiting();
}

void HeldAlerts::showWaiting()
{
    // A nested call from inside a box, or a hold set again before a deferred drain runs, leaves
    // the queue to the drain already under way or the next release.
    if (m_showing || m_held)
        return;
    m_showing = true;
    // Every box is shown, however it ends: one that throws leaves the rest
    // for the next release.
    struct Showing {
        HeldAlerts& alerts;
        ~Showing()
        {
            alerts.m_showing = false;
            alerts.m_onScreen.clear();
        }
    } showing{*this};
    while (!m_waiting.empty()) {
        m_onScreen = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_shown.showAlert(m_onScreen);
        m_onScreen.clear();
    }
}

bool HeldAlerts::isKnown(const std::string& text) const
{
    return (m_showing && text == m_onScreen) ||
           std::find(m_waiting.begin(), m_waiting.end(), text) != m_waiting.end();
}

} // namespace plumtick
