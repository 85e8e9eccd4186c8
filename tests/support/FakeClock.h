#pragma once

#include "platform/Clock.h"

namespace plumtick::test {

// A clock that stands still until the test moves it.
class FakeClock final : public Clock {
public:
    explicit FakeClock(LocalDateTime t = {2026, 12, 14, 17, 44, 59}) : m_now(t) {}
    LocalDateTime now() const override { return m_now; }
    void set(LocalDateTime t) { m_now = t; }
    void setTime(int h, int m, int s = 0)
    {
        m_now.hour = h;
        m_now.minute = m;
        m_now.second = s;
    }
    void setDate(int y, int mo, int d)
    {
        m_now.year = y;
        m_now.month = mo;
        m_now.day = d;
    }

private:
    LocalDateTime m_now;
};

} // namespace plumtick::test
