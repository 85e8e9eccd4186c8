#pragma once

#include "engine/Ports.h"

#include <QTimer>

namespace plumtick {

// The engine's one-second countdown timer, as a timer of the main window.
class QtTicker final : public Ticker {
public:
    explicit QtTicker(QTimer* timer) : m_timer(timer) {}
    void start() override { m_timer->start(); }
    void stop() override { m_timer->stop(); }
    bool isActive() const override { return m_timer->isActive(); }

private:
    QTimer* m_timer;
};

} // namespace plumtick
