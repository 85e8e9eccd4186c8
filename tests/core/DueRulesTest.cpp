/*
 * Checks nextFiring, the predicted moment of a slot's next firing, against the engine's due check
 * itself. Each case first asks for the prediction from a snapshot of the slot, then moves the
 * rig's clock forward tick by tick until the check fires the slot. The table's expectation, the
 * prediction and the walk's answer must all agree, so the prediction cannot drift from the real
 * rules. Moments become plain second counts so they compare as numbers, and an empty optional
 * means no firing within two weeks.
 */
#include "engine/DueRules.h"

#include "EngineRig.h"
#include "store/SlotSnapshot.h"

#include <chrono>
#include <gtest/gtest.h>
#include <optional>

namespace plumtick::test {
namespace {

using namespace std::chrono;

// Monday 14 December 2026 is the rig's day; these are the days around it.
constexpr LocalDateTime at(int day, int hour, int minute, int second = 0)
{
    // Year and month stay at December 2026; only the day and time vary.
    return {2026, 12, day, hour, minute, second};
}

long long secondsOf(const LocalDateTime& t)
{
    // Counts seconds from the calendar epoch, with no time zone involved; only equality and
    // differences matter here, such as at(15,0,0) being 600 more than at(14,23,50).
    const sys_days day{year{t.year} / month{unsigned(t.month)} / unsigned(t.day)};
    return day.time_since_epoch().count() * 86400LL + t.hour * 3600 + t.minute * 60 + t.second;
}

LocalDateTime momentOf(long long seconds)
{
    // Inverse of secondsOf for moments after the epoch, where / and % never go negative; 63930
    // seconds into a day give 17:45:30.
    const sys_days day{std::chrono::days{seconds / 86400}};
    const year_month_day date{day};
    const int s = int(seconds % 86400);
    return {int(date.year()),
            int(unsigned(date.month())),
            int(unsigned(date.day())),
            s / 3600,
            s / 60 % 60,
            s % 60};
}

// Lifts the conversion over an optional, so a missing firing compares equal to a missing
// expectation.
std::optional<long long> secondsOf(const std::optional<LocalDateTime>& t)
{
    return t ? std::optional(secondsOf(*t)) : std::nullopt;
}

// The first moment from the rig's clock on at which its due check fires
// slot 1, for two weeks: a check now, then one at the start of every minute
// for two hours and of every fifth minute after that. The clock is compared
// cut to the minute, so no check in between could find more; the slots'
// times further ahead lie on the coarser steps.
std::optional<long long> firstFiringOfTheDueCheck(EngineRig& rig)
{
    const long long now = secondsOf(rig.clock.now());
    for (long long t = now; t <= now + 14 * 86400;) {
        rig.clock.set(momentOf(t));
        rig.engine.dueCheckTick();
        // A firing is detected by a note sliding in; the walk stops at the first one.
        if (rig.note.slideIns > 0)
            return t;
        const long long step = t < now + 2 * 3600 ? 60 : 300;
        // Rounds up to the next whole step: from 17:45:30 the next check is 17:46:00, and after
        // two hours it falls on multiples of 300 seconds, which are five-minute marks since a day
        // holds a whole number of them.
        t = (t / step + 1) * step;
    }
    return std::nullopt;
}

TEST(DueRulesTest, NextFiringIsWhenTheDueCheckFiresTheSlot)
{
    // The rows follow from a check that compares the clock cut to the minute. A time of 17:50:30
    // is first reached at 17:51, and a daily 23:59:30 is never reached, since the minute after it
    // already belongs to the next day. A due slot not yet fired gives the present moment, and a
    // once slot fired today gives the next midnight.
    const struct {
        const char* name;
        LocalDateTime now;
        SlotSetup slot;
        std::optional<LocalDateTime> next;
        const char* repeat = nullptr; // the repeat time, when postponed
        const char* fired = nullptr;  // the fired date
        bool underEdit = false;       // the slot time removed
    } cases[] = {
        {"once, later today", at(14, 17, 45, 30), {.time = "18:30:00"}, at(14, 18, 30)},
        {"once, this minute", at(14, 17, 45, 30), {.time = "17:45:00"}, at(14, 17, 45, 30)},
        {"once, passed today without firing: the next check",
         at(14, 17, 45, 30),
         {.time = "17:30:00"},
         at(14, 17, 45, 30)},
        {"once, missed on an earlier day: the next check",
         at(14, 17, 45, 30),
         {.time = "18:00:00", .start = EarlierDay},
         at(14, 17, 45, 30)},
        {"once, fired today and still there: after midnight, its day passed",
         at(14, 17, 45, 30),
         {.time = "17:30:00"},
         at(15, 0, 0),
         nullptr,
         Monday},
        {"once, put off to the next day",
         at(14, 17, 45, 30),
         {.time = "09:00:00"},
         at(15, 0, 0),
         nullptr,
         Monday},
        {"once, start date ahead",
         at(14, 17, 45, 30),
         {.time = "08:00:00", .start = "12/16/26"},
         at(16, 8, 0)},
        {"once, a time with seconds from a task file: the minute after",
         at(14, 17, 45, 30),
         {.time = "17:50:30"},
         at(14, 17, 51)},
        {"daily, before its time",
         at(14, 17, 45, 30),
         {.time = "18:30:00", .mode = 2},
         at(14, 18, 30)},
        {"daily, after its time, not fired today",
         at(14, 17, 45, 30),
         {.time = "17:30:00", .start = EarlierDay, .mode = 2},
         at(14, 17, 45, 30)},
        {"daily, fired today",
         at(14, 17, 45, 30),
         {.time = "17:30:00", .start = EarlierDay, .mode = 2},
         at(15, 17, 30),
         nullptr,
         Monday},
        {"daily, start date ahead",
         at(14, 17, 45, 30),
         {.time = "07:00:00", .start = "12/16/26", .mode = 2},
         at(16, 7, 0)},
        {"daily, a time never reached in a day",
         at(14, 17, 45, 30),
         {.time = "23:59:30", .start = EarlierDay, .mode = 2},
         std::nullopt},
        {"Monday and Friday, fired on Friday: over the week end",
         at(18, 12, 0),
         {.time = "09:00:00",
          .start = EarlierDay,
          .mode = 3,
          .weekdays = {stem::Monday, stem::Friday}},
         at(21, 9, 0),
         nullptr,
         "12/18/26"},
        {"Monday only, on a Saturday",
         at(19, 10, 0),
         {.time = "09:00:00", .start = EarlierDay, .mode = 3, .weekdays = {stem::Monday}},
         at(21, 9, 0)},
        {"Tuesday only, on a Monday",
         at(14, 17, 45, 30),
         {.time = "08:00:00", .start = EarlierDay, .mode = 3, .weekdays = {stem::Tuesday}},
         at(15, 8, 0)},
        {"Sunday, from a Wednesday to come",
         at(14, 17, 45, 30),
         {.time = "08:00:00", .start = "12/23/26", .mode = 3, .weekdays = {stem::Sunday}},
         at(27, 8, 0)},
        {"weekdays with no day ticked",
         at(14, 17, 45, 30),
         {.time = "08:00:00", .start = EarlierDay, .mode = 3},
         std::nullopt},
        {"postponed within the day",
         at(14, 17, 45, 30),
         {.time = "17:30:00"},
         at(14, 18, 15),
         "18:15:00"},
        {"postponed past midnight",
         at(14, 23, 50),
         {.time = "23:00:00"},
         at(15, 0, 15),
         "00:15:00",
         Monday},
        {"postponed, the repeat time before the start date",
         at(14, 17, 45, 30),
         {.time = "18:00:00", .start = LaterDay, .mode = 2},
         at(14, 19, 0),
         "19:00:00"},
        {"under edit",
         at(14, 17, 45, 30),
         {.time = "17:30:00"},
         std::nullopt,
         nullptr,
         nullptr,
         true},
        {"unknown mode", at(14, 17, 45, 30), {.time = "17:30:00", .mode = 7}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig;
        rig.clock.set(c.now);
        rig.writeSlot(1, c.slot);
        if (c.repeat)
            rig.key.writeText(valueName(stem::RepeatTime, 1), c.repeat);
        if (c.fired)
            rig.key.writeText(valueName(stem::FiredDate, 1), c.fired);
        if (c.underEdit)
            rig.key.deleteValue(valueName(stem::Time, 1));

        // Predicted before the walk, which moves the clock and may write the fired date.
        const auto next = nextFiring(SlotSnapshot::read(rig.key, 1), rig.dates);
        EXPECT_EQ(secondsOf(next), secondsOf(c.next));
        // The walk must fire first at exactly the predicted second, or never when none is
        // predicted.
        EXPECT_EQ(firstFiringOfTheDueCheck(rig), secondsOf(next));
    }
}

} // namespace
} // namespace plumtick::test
