#include "platform/Clock.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <tuple>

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

// A wall-clock time as the moment the clock shows it: in summer or winter
// time, the first of a time shown twice, and the end of the skipped hour for
// a time the clock never shows.
TEST(SystemClockTest, AWallClockTimeIsTheFirstMomentTheClockReachesIt)
{
    ZoneGuard guard;
    const struct {
        const char* zone;
        LocalDateTime wallClock;
        LocalDateTime shown;
        int offset;
    } cases[] = {
        {"UTC", {2026, 12, 14, 18, 30, 0}, {2026, 12, 14, 18, 30, 0}, 0},
        {"Europe/Warsaw", {2026, 12, 14, 18, 30, 0}, {2026, 12, 14, 18, 30, 0}, 3600},
        {"Europe/Warsaw", {2026, 7, 1, 9, 0, 0}, {2026, 7, 1, 9, 0, 0}, 7200},
        {"Europe/Warsaw", {2026, 10, 25, 2, 30, 0}, {2026, 10, 25, 2, 30, 0}, 7200},
        {"Europe/Warsaw", {2027, 3, 28, 2, 30, 0}, {2027, 3, 28, 3, 0, 0}, 7200},
        {"America/New_York", {2026, 12, 14, 8, 0, 0}, {2026, 12, 14, 8, 0, 0}, -5 * 3600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.wallClock.month) + "/" +
                     std::to_string(c.wallClock.day) + " " + std::to_string(c.wallClock.hour));
        setenv("TZ", c.zone, 1);
        const ZonedTime zoned = zonedTime(c.wallClock);
        EXPECT_EQ(std::tie(zoned.local.year, zoned.local.month, zoned.local.day, zoned.local.hour,
                           zoned.local.minute, zoned.local.second),
                  std::tie(c.shown.year, c.shown.month, c.shown.day, c.shown.hour, c.shown.minute,
                           c.shown.second));
        EXPECT_EQ(zoned.utcOffsetSeconds, c.offset);
    }
}

// A time that far ahead of a wall-clock time is what the clock shows after
// the seconds have passed, also across the night and the changes of summer
// time, where the wall clock moves by an hour more or less.
TEST(SystemClockTest, AWallClockTimeAheadCountsTheSecondsThatPass)
{
    ZoneGuard guard;
    const struct {
        const char* zone;
        LocalDateTime from;
        long long seconds;
        LocalDateTime shown;
    } cases[] = {
        {"UTC", {2026, 12, 14, 17, 44, 0}, 600, {2026, 12, 14, 17, 54, 0}},
        {"UTC", {2026, 12, 31, 23, 50, 0}, 1200, {2027, 1, 1, 0, 10, 0}},
        {"Europe/Warsaw", {2027, 3, 28, 1, 50, 0}, 1200, {2027, 3, 28, 3, 10, 0}},
        {"Europe/Warsaw", {2026, 10, 25, 2, 50, 0}, 1200, {2026, 10, 25, 2, 10, 0}},
        {"Europe/Warsaw", {2026, 10, 24, 22, 0, 0}, 7 * 3600, {2026, 10, 25, 4, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.from.month) + "/" +
                     std::to_string(c.from.day) + " " + std::to_string(c.from.hour));
        setenv("TZ", c.zone, 1);
        const LocalDateTime shown = wallClockAfter(c.from, c.seconds);
        EXPECT_EQ(
            std::tie(shown.year, shown.month, shown.day, shown.hour, shown.minute, shown.second),
            std::tie(c.shown.year, c.shown.month, c.shown.day, c.shown.hour, c.shown.minute,
                     c.shown.second));
    }
}

} // namespace
} // namespace plumtick::test
