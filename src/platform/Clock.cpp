#include "platform/Clock.h"

#include <chrono>
#include <ctime>
#include <optional>

namespace plumtick {

namespace {

LocalDateTime localOf(const std::tm& tm)
{
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// Seconds of a wall-clock time on a count that only orders them.
long long wallSeconds(const LocalDateTime& t)
{
    using namespace std::chrono;
    const sys_days day{year{t.year} / month{unsigned(t.month)} / unsigned(t.day)};
    return day.time_since_epoch().count() * 86400LL + t.hour * 3600 + t.minute * 60 + t.second;
}

std::optional<std::tm> localAt(std::time_t moment)
{
    std::tm tm{};
    if (!localtime_r(&moment, &tm))
        return std::nullopt;
    return tm;
}

} // namespace

LocalDateTime SystemClock::now() const
{
    // The C library keeps the zone it read first; a laptop that travels, or a
    // user who sets another zone, must see the new one at the next reading
    // (without TZ it looks at the zone file again and reloads it when changed).
    tzset();
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

ZonedTime zonedTime(const LocalDateTime& wallClock)
{
    tzset();
    const long long wanted = wallSeconds(wallClock);
    // Read as standard time and as summer time: the earlier moment whose
    // clock shows the time.
    std::optional<std::time_t> found;
    for (const int dst : {1, 0}) {
        std::tm tm{};
        tm.tm_year = wallClock.year - 1900;
        tm.tm_mon = wallClock.month - 1;
        tm.tm_mday = wallClock.day;
        tm.tm_hour = wallClock.hour;
        tm.tm_min = wallClock.minute;
        tm.tm_sec = wallClock.second;
        tm.tm_isdst = dst;
        const std::time_t moment = std::mktime(&tm);
        const auto shown = localAt(moment);
        if (moment != std::time_t(-1) && shown && wallSeconds(localOf(*shown)) == wanted &&
            (!found || moment < *found))
            found = moment;
    }
    if (!found) {
        // Skipped: the first moment whose clock shows a later time. No zone
        // skips more than a day.
        std::time_t low = std::time_t(wanted - 2 * 86400 - 14 * 3600);
        std::time_t high = std::time_t(wanted + 2 * 86400 + 14 * 3600);
        while (low + 1 < high) {
            const std::time_t middle = low + (high - low) / 2;
            const auto shown = localAt(middle);
            if (shown && wallSeconds(localOf(*shown)) >= wanted)
                high = middle;
            else
                low = middle;
        }
        found = high;
    }
    const auto shown = localAt(*found);
    if (!shown)
        return {wallClock, 0};
    return {localOf(*shown), int(shown->tm_gmtoff)};
}

LocalDateTime wallClockAfter(const LocalDateTime& wallClock, long long seconds)
{
    const ZonedTime from = zonedTime(wallClock);
    const long long moment = wallSeconds(from.local) - from.utcOffsetSeconds + seconds;
    const auto shown = localAt(std::time_t(moment));
    return shown ? localOf(*shown) : from.local;
}

} // namespace plumtick
