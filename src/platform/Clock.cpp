#include "platform/Clock.h"

#include <ctime>

namespace plumtick {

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

} // namespace plumtick
