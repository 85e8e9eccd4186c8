/*
 * Drives the engine's due check on a rig whose clock, slots and counters each test sets, then
 * reads the result from the rig's note, launcher, alert box and stored values. Each case builds a
 * fresh rig, writes slots, calls dueCheckTick, and checks four things: the note slide-ins or
 * program starts, the shown slot, the alerts raised and whether the fired date was set. The tables
 * pin the due rules for mode, start date, slot time and repeat time. The later tests pin how
 * firing waits behind an open note or alert box, and how a slot with a bad value is reported.
 */
#include "EngineRig.h"

#include <gtest/gtest.h>

namespace plumtick::test {
namespace {

// The rig's clock stands at 17:45:30 on Monday 14 December 2026.
constexpr const char* ThisMinute = "17:45:00";
// Fifteen minutes before the clock, so a slot set to it has passed today.
constexpr const char* EarlierToday = "17:30:00";
// The minute after the clock's, so a slot set to it is not yet reached.
constexpr const char* NextMinute = "17:46:00";

// One table row: a slot as the rig writes it, and whether one check on the rig's day must fire it.
struct DueCase {
    const char* name;
    SlotSetup slot;
    bool due;
};

TEST(DueCheckTest, ModeStartDateAndTimeDecideWhetherASlotIsDue)
{
    // Read by mode, once is due when its start date has passed, or is today with the time reached;
    // every day and weekdays need the time reached as well, and weekdays also need today ticked. A
    // start date to come, an unknown or missing mode, a seven-character start date and a time
    // without seconds are never due. A start date the case calls unreadable still lets a once slot
    // fire at its reached time, but not an every-day slot.
    const DueCase cases[] = {
        {"once, today, time reached", {.time = ThisMinute, .start = Monday, .mode = 1}, true},
        {"once, today, time to come", {.time = NextMinute, .start = Monday, .mode = 1}, false},
        {"once, start passed, time to come",
         {.time = NextMinute, .start = EarlierDay, .mode = 1},
         true},
        {"once, start to come", {.time = EarlierToday, .start = LaterDay, .mode = 1}, false},
        {"every day, today, time reached", {.time = ThisMinute, .start = Monday, .mode = 2}, true},
        {"every day, today, time to come", {.time = NextMinute, .start = Monday, .mode = 2}, false},
        {"every day, start passed, time passed",
         {.time = EarlierToday, .start = EarlierDay, .mode = 2},
         true},
        {"every day, start passed, time to come",
         {.time = NextMinute, .start = EarlierDay, .mode = 2},
         false},
        {"every day, start to come", {.time = EarlierToday, .start = LaterDay, .mode = 2}, false},
        {"Monday and Wednesday, today, time reached",
         {.time = ThisMinute,
          .start = Monday,
          .mode = 3,
          .weekdays = {stem::Monday, stem::Wednesday}},
         true},
        {"Monday, start passed, time reached",
         {.time = EarlierToday, .start = EarlierDay, .mode = 3, .weekdays = {stem::Monday}},
         true},
        {"Monday, start passed, time to come",
         {.time = NextMinute, .start = EarlierDay, .mode = 3, .weekdays = {stem::Monday}},
         false},
        {"Monday, start to come",
         {.time = EarlierToday, .start = LaterDay, .mode = 3, .weekdays = {stem::Monday}},
         false},
        {"Tuesday only, on a Monday",
         {.time = EarlierToday, .start = EarlierDay, .mode = 3, .weekdays = {stem::Tuesday}},
         false},
        {"weekdays without any day chosen",
         {.time = EarlierToday, .start = EarlierDay, .mode = 3},
         false},
        {"unknown mode", {.time = EarlierToday, .start = EarlierDay, .mode = 7}, false},
        {"no mode", {.time = EarlierToday, .start = EarlierDay, .mode = std::nullopt}, false},
        {"start date of seven characters",
         {.time = EarlierToday, .start = "12/1/26", .mode = 1},
         false},
        {"slot time without seconds", {.time = "17:45", .start = Monday, .mode = 1}, false},
        // Lengths count characters: a Polish letter is one, though two bytes.
        {"start date with a Polish letter, once, time reached",
         {.time = ThisMinute, .start = "1ś/14/26", .mode = 1},
         true},
        {"slot time with a Polish letter, once, start passed",
         {.time = "17:4ś:00", .start = EarlierDay, .mode = 1},
         true},
        {"unreadable start date, once, time reached",
         {.time = ThisMinute, .start = "13/45/26", .mode = 1},
         true},
        {"unreadable start date, once, time to come",
         {.time = NextMinute, .start = "13/45/26", .mode = 1},
         false},
        {"unreadable start date, every day",
         {.time = EarlierToday, .start = "13/45/26", .mode = 2},
         false},
    };
    // A fresh rig per row, so no fired date or counter of one row reaches the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig;
        rig.writeSlot(1, c.slot);
        rig.engine.dueCheckTick();
        // These slots open a note when they fire, so one slide-in means fired, and the fired date
        // must agree with it.
        EXPECT_EQ(rig.note.slideIns, c.due ? 1 : 0);
        EXPECT_EQ(rig.firedToday(1), c.due);
    }
}

TEST(DueCheckTest, RepeatTimeAloneDecidesOnceItExists)
{
    // Once a repeat time is stored, it alone is weighed against the clock. A start date to come,
    // an unknown mode or an unticked weekday no longer hold the slot back. A repeat time to come
    // holds it back even though its slot time has passed, and a repeat time without seconds is
    // never reached.
    const struct {
        const char* name;
        SlotSetup slot;
        const char* repeat;
        bool due;
    } cases[] = {
        {"before the start date",
         {.time = NextMinute, .start = LaterDay, .mode = 2},
         ThisMinute,
         true},
        {"unknown mode", {.time = NextMinute, .start = EarlierDay, .mode = 7}, EarlierToday, true},
        {"weekday slot on another weekday",
         {.time = NextMinute, .start = EarlierDay, .mode = 3, .weekdays = {stem::Tuesday}},
         ThisMinute,
         true},
        {"repeat time to come hides a reached slot time",
         {.time = EarlierToday, .mode = 1},
         "18:15:00",
         false},
        {"repeat time without seconds", {.time = EarlierToday, .mode = 1}, "17:00", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig;
        rig.writeSlot(1, c.slot);
        rig.key.writeText(valueName(stem::RepeatTime, 1), c.repeat);
        rig.engine.dueCheckTick();
        EXPECT_EQ(rig.note.slideIns, c.due ? 1 : 0);
    }
}

TEST(DueCheckTest, SlotUnderEditIsNotDueUntilSavedAgain)
{
    EngineRig rig;
    rig.writeSlot(1, {.time = ThisMinute});
    // Without its time value the slot counts as under edit, though ThisMinute would otherwise make
    // it due at once.
    rig.key.deleteValue(valueName(stem::Time, 1));
    rig.engine.dueCheckTick();
    EXPECT_EQ(rig.note.slideIns, 0);

    // Writing the time back is enough for the next check to fire the slot, still within the same
    // minute.
    rig.key.writeText(valueName(stem::Time, 1), ThisMinute);
    rig.engine.dueCheckTick();
    EXPECT_EQ(rig.note.slideIns, 1);
}

TEST(DueCheckTest, SlotWithAnUnreadableValueIsPassedOverAndReportedOncePerRun)
{
    // Slot 3 gets one bad value per row; the single alert must name that value, and slots 1, 5 and
    // 7 must fire regardless.
    const struct {
        const char* name;
        void (*breakSlot3)(RegKey&);
        const char* valueNamed;
        // Whether the fired date was already set when the bad value stopped the slot.
        bool slot3FiredToday;
    } cases[] = {
        {"number under the slot time",
         [](RegKey& k) { k.writeNumber(valueName(stem::Time, 3), 1745); }, "Godzina 3", false},
        {"text under the mode", [](RegKey& k) { k.writeText(valueName(stem::Mode, 3), "abc"); },
         "Tryb 3", false},
        // Firing has marked the slot before it fails, so later ticks pass it by.
        {"text under the shutdown flag, read while firing",
         [](RegKey& k) { k.writeText(valueName(stem::Shutdown, 3), "tak"); }, "Wyłącz komputer 3",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig;
        // Slots 1 and 5 start programs, which open no note, so the scan goes on to slot 7, whose
        // note is the one left shown.
        rig.writeSlot(1, {.message = "", .program = "/opt/backup.sh"});
        rig.writeSlot(3, {});
        c.breakSlot3(rig.key);
        rig.writeSlot(5, {.message = "", .program = "/opt/mail.sh"});
        rig.writeSlot(7, {});
        // The alert comes after the scan: the reminders of this tick are not
        // held back behind it.
        rig.alerts.whileShown = [&] { EXPECT_EQ(rig.engine.shownSlot(), 7); };

        rig.engine.dueCheckTick();
        EXPECT_EQ(rig.launcher.started,
                  (std::vector<std::string>{"/opt/backup.sh", "/opt/mail.sh"}));
        EXPECT_EQ(rig.engine.shownSlot(), 7);
        EXPECT_EQ(rig.firedToday(3), c.slot3FiredToday);
        ASSERT_EQ(rig.alerts.shown.size(), 1u);
        EXPECT_NE(rig.alerts.shown[0].find(c.valueNamed), std::string::npos) << rig.alerts.shown[0];

        // Every later tick passes the slot over again, without a word.
        (void)rig.engine.closeNote(CloseCode::Close);
        // A new due slot after the note closes shows that later scans still pass slot 3 and reach
        // slot 8, while the alert count stays at one.
        rig.writeSlot(8, {});
        rig.engine.dueCheckTick();
        EXPECT_EQ(rig.engine.shownSlot(), 8);
        EXPECT_EQ(rig.alerts.shown.size(), 1u);
    }
}

// Two bad slots give exactly two alerts over two ticks, first for slot 2 and then for slot 4, so
// reporting one does not silence the other.
TEST(DueCheckTest, EachBadSlotIsReportedOnItsOwn)
{
    EngineRig rig;
    rig.writeSlot(2, {});
    rig.key.writeText(valueName(stem::Mode, 2), "abc");
    rig.writeSlot(4, {});
    // A number where the start date text is expected.
    rig.key.writeNumber(valueName(stem::StartDate, 4), 121426);
    rig.engine.dueCheckTick();
    rig.engine.dueCheckTick();
    ASSERT_EQ(rig.alerts.shown.size(), 2u);
    EXPECT_NE(rig.alerts.shown[0].find("Tryb 2"), std::string::npos);
    EXPECT_NE(rig.alerts.shown[1].find("Data rozp. 4"), std::string::npos);
}

TEST(DueCheckTest, NothingIsExaminedWhileTheNoteIsOnScreen)
{
    EngineRig rig;
    rig.writeSlot(2, {});
    rig.engine.showPreview();
    rig.engine.dueCheckTick();
    // A scan position of 0 shows the check returned before looking at any slot while the preview
    // note is open.
    EXPECT_EQ(rig.engine.scanSlot(), 0);
    EXPECT_FALSE(rig.has(stem::FiredDate, 2));

    (void)rig.engine.closeNote(CloseCode::Close);
    // With the preview closed, the same slot is due and its note is shown.
    rig.engine.dueCheckTick();
    EXPECT_EQ(rig.engine.shownSlot(), 2);
}

TEST(DueCheckTest, ABoxWaitsUntilTheCheckIsOverAndLaterRemindersFireWhileItIsOpen)
{
    // Nobody at the screen: a program that cannot start is reported, and the
    // reminders due after it fire on time while the box waits. The same box
    // is not stacked again by a later check.
    EngineRig rig;
    // Every program start fails, so each program slot that fires calls for the cannot-run alert.
    rig.launcher.result = false;
    rig.writeSlot(1, {.message = "", .program = "/opt/missing"});
    rig.writeSlot(2, {.time = "18:00:00", .message = "", .program = "/opt/also-missing"});
    rig.writeSlot(3, {.time = "18:30:00"});
    // Counts the box's showings; only the first runs the nested checks, and a second showing would
    // push the count past one.
    int boxes = 0;
    rig.alerts.whileShown = [&] {
        if (++boxes > 1)
            return;
        // The check that raised the box has finished its scan.
        EXPECT_EQ(rig.engine.scanSlot(), SlotCount);
        // These checks run while the box is still open: 18:00 makes slot 2 due and 18:30 makes
        // slot 3 due.
        rig.clock.setTime(18, 0);
        rig.engine.dueCheckTick();
        rig.clock.setTime(18, 30);
        rig.engine.dueCheckTick();
        EXPECT_EQ(rig.launcher.started,
                  (std::vector<std::string>{"/opt/missing", "/opt/also-missing"}));
        EXPECT_EQ(rig.engine.shownSlot(), 3);
    };

    rig.engine.dueCheckTick();
    EXPECT_EQ(boxes, 1);
    // A single entry shows that slot 2's failure during the open box was not raised as a box of
    // its own.
    EXPECT_EQ(rig.alerts.shown, std::vector<std::string>{rig.messages(Message::CannotRunProgram)});

    // Once it is closed, the next failure has a box of its own.
    (void)rig.engine.closeNote(CloseCode::Close);
    // Due at 18:30 as the clock now stands; its failure must raise the second box.
    rig.writeSlot(4, {.time = "18:30:00", .message = "", .program = "/opt/gone"});
    rig.engine.dueCheckTick();
    EXPECT_EQ(rig.alerts.shown.size(), 2u);
}

TEST(DueCheckTest, SecondSlotDueInTheSameMinuteFiresAfterTheFirstNoteCloses)
{
    EngineRig rig;
    rig.writeSlot(2, {.mode = 2});
    rig.writeSlot(5, {.mode = 1});

    // Slot 2 comes first in the scan; with its note open, slot 5 is neither fired nor marked,
    // though also due.
    rig.engine.dueCheckTick();
    EXPECT_EQ(rig.engine.shownSlot(), 2);
    EXPECT_FALSE(rig.has(stem::FiredDate, 5));

    // A minute on, the note is still open, so no other note slides in.
    rig.clock.setTime(17, 46);
    rig.engine.dueCheckTick();
    EXPECT_EQ(rig.note.slideIns, 1);

    (void)rig.engine.closeNote(CloseCode::Close);
    // After the close, slot 5 still fires in a later minute than its own, since it was never
    // marked.
    rig.engine.dueCheckTick();
    EXPECT_EQ(rig.engine.shownSlot(), 5);
    EXPECT_TRUE(rig.firedToday(5));
    EXPECT_EQ(rig.note.slideIns, 2);
}

} // namespace
} // namespace plumtick::test
