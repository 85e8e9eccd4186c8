#pragma once

namespace plumtick {

// A moment of local wall-clock time.
struct LocalDateTime {
    int year = 2000;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The one source of the time of day for the whole core, so that a test can
// stand at any moment without waiting.
class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime now() const = 0;
};

// A wall-clock time placed in the system's time zone: the first moment at
// which the clock shows it or, for a time the clock skips when it goes
// forward, the moment it passes it (the end of the skip). A time shown twice
// when the clock goes back is the first of the two.
struct ZonedTime {
    LocalDateTime local;
    int utcOffsetSeconds = 0;
};
ZonedTime zonedTime(const LocalDateTime& wallClock);

// What the clock shows that many seconds after it showed a wall-clock time
// (placed as zonedTime places it): across a change to or from summer time the
// wall clock moves by more or less than the seconds.
LocalDateTime wallClockAfter(const LocalDateTime& wallClock, long long seconds);

// The system clock in the system's time zone as it is at each reading.
class SystemClock final : public Clock {
public:
    LocalDateTime now() const override;
};

} // namespace plumtick
