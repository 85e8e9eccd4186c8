#pragma once

#include "engine/Ports.h"

#include <deque>
#include <functional>
#include <string>

namespace plumtick {

// The boxes the due check raises (its own notices, and those of the firing it
// calls: a program that cannot start, an archive that cannot be written).
// A box waits for the user, and a check that waited with it would hold back
// every reminder due meanwhile, for as long as nobody is at the screen. So a
// box raised during a check is kept until the check has finished, and shown
// then; the checks that run while it is on screen queue theirs behind it.
// A text already on screen or waiting is not queued again.
class HeldAlerts final : public Alerts {
public:
    explicit HeldAlerts(Alerts& shown) : m_shown(shown) {}

    // Queued while a check runs; shown at once otherwise.
    void showAlert(const std::string& text) override;

    void hold() { m_held = true; }
    // Ends the hold and shows what waits, one box after another. Called
    // again from a check that runs while a box is on screen, it leaves the
    // showing to the call that is already at it.
    void release();

    // Where the boxes are shown from. A timer does not fire again while its
    // own handler waits in a box, so the program shows them once the due
    // check's timer handler has returned; by default they are shown at once.
    using Defer = std::function<void(std::function<void()>)>;
    void setDefer(Defer defer) { m_defer = std::move(defer); }

private:
    bool isKnown(const std::string& text) const;
    void showWaiting();

    Alerts& m_shown;
    Defer m_defer;
    bool m_held = false;
    bool m_showing = false;
    std::string m_onScreen;
    std::deque<std::string> m_waiting;
};

} // namespace plumtick
