#include "platform/Clock.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace plumtick::test {
namespace {

int minuteOfDay(const LocalDateTime& t)
{
    return t.hour * 60 + t.minute;
}

// Puts TZ back as it was, and the C library's zone with it.
class ZoneGuard {
public:
    ZoneGuard()
    {
        if (const char* tz = std::getenv("TZ"))
            m_old = tz;
    }
    ~ZoneGuard()
    {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ZoneGuard(const ZoneGuard&) = delete;
    ZoneGuard& operator=(const ZoneGuard&) = delete;

private:
    std::optional<std::string> m_old;
};

// A zone set while the program runs is the zone of the next reading; the
// end-to-end test changes the zone file itself under a running program.
TEST(SystemClockTest, EveryReadingTakesTheZoneInForceThen)
{
    ZoneGuard guard;
    const SystemClock clock;
    for (int attempt = 0; attempt < 5; ++attempt) {
        setenv("TZ", "UTC", 1);
        const LocalDateTime before = clock.now();
        setenv("TZ", "Asia/Tokyo", 1);
        const LocalDateTime tokyo = clock.now();
        setenv("TZ", "UTC", 1);
        const LocalDateTime after = clock.now();
        // A minute that turned between the readings: read again.
        if (minuteOfDay(before) != minuteOfDay(after))
            continue;
        EXPECT_EQ((minuteOfDay(tokyo) - minuteOfDay(before) + 1440) % 1440, 9 * 60);
        return;
    }
    FAIL() << "the minute kept turning between the readings";
}

} // namespace
} // namespace plumtick::test
