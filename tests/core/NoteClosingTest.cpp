/*
 * Tests how the engine closes a shown note with each CloseCode, using an EngineRig whose fake
 * clock and slot values the tests set directly. Each test writes a slot and calls dueCheckTick so
 * the note slides in (note.slideIns counts the showings). It then calls closeNote and compares the
 * slot's stored values. Only Close on a one-time slot (mode 1) deletes the slot and returns true.
 * The timed codes write a repeat time with the seconds dropped; every-day and weekday slots,
 * previews and slots with no mode are left unchanged.
 */
#include "EngineRig.h"

#include <gtest/gtest.h>

namespace plumtick::test {
namespace {

// The seven close codes, looped over where a rule must hold for every one of them.
constexpr CloseCode AllCodes[] = {CloseCode::Close,   CloseCode::Minutes30, CloseCode::Minutes45,
                                  CloseCode::Hour1,   CloseCode::Hours3,    CloseCode::Hours6,
                                  CloseCode::Tomorrow};

// Label for SCOPED_TRACE, built from the code's numeric value.
std::string codeName(CloseCode code)
{
    return "code " + std::to_string(int(code));
}

TEST(NoteClosingTest, CloseButtonDeletesAOneTimeSlot)
{
    EngineRig rig;
    rig.writeSlot(3, {.mode = 1});
    rig.engine.dueCheckTick();

    EXPECT_TRUE(rig.engine.closeNote(CloseCode::Close));
    EXPECT_TRUE(rig.snapshot(3).empty());
    EXPECT_FALSE(rig.note.visible);
    rig.engine.dueCheckTick();
    EXPECT_EQ(rig.note.slideIns, 1);
}

TEST(NoteClosingTest, PostponementSetsARepeatTimeAndTheNoteReturnsThen)
{
    const struct {
        CloseCode code;
        int hour, minute;
        const char* repeat;
    } cases[] = {
        {CloseCode::Minutes30, 18, 15, "18:15:00"}, {CloseCode::Minutes45, 18, 30, "18:30:00"},
        {CloseCode::Hour1, 18, 45, "18:45:00"},     {CloseCode::Hours3, 20, 45, "20:45:00"},
        {CloseCode::Hours6, 23, 45, "23:45:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(codeName(c.code));
        EngineRig rig;
        // The seconds of 17:45:40 are dropped: Minutes30 gives 18:15:00 and Hours6 gives 23:45:00.
        rig.clock.setTime(17, 45, 40);
        rig.writeSlot(3, {.mode = 1});
        rig.engine.dueCheckTick();
        auto expected = rig.snapshot(3);
        // Postponing changes only two values: the fired date is removed and the repeat time is
        // added, while the rest of the slot stays.
        expected.erase(valueName(stem::FiredDate, 3));
        expected[valueName(stem::RepeatTime, 3)] = c.repeat;

        EXPECT_FALSE(rig.engine.closeNote(c.code));
        EXPECT_EQ(rig.snapshot(3), expected);
        EXPECT_FALSE(rig.note.visible);

        // One second before the repeat time the note must still be away, and at the repeat time it
        // returns; for Minutes30 that is 18:14:59, then 18:15:00.
        rig.clock.setTime(c.hour, c.minute - 1, 59);
        rig.engine.dueCheckTick();
        EXPECT_EQ(rig.note.slideIns, 1);
        rig.clock.setTime(c.hour, c.minute);
        rig.engine.dueCheckTick();
        EXPECT_EQ(rig.note.slideIns, 2);
    }
}

TEST(NoteClosingTest, PostponingAReturnedNoteReplacesItsRepeatTime)
{
    EngineRig rig;
    rig.writeSlot(3, {.mode = 1});
    rig.engine.dueCheckTick();
    (void)rig.engine.closeNote(CloseCode::Minutes30);
    rig.clock.setTime(18, 15, 20);
    rig.engine.dueCheckTick();
    ASSERT_EQ(rig.note.slideIns, 2);

    (void)rig.engine.closeNote(CloseCode::Hour1);
    // The second postponement counts from the return at 18:15:20, not from the first showing:
    // 18:15 plus an hour is 19:15:00.
    EXPECT_EQ(rig.text(stem::RepeatTime, 3), "19:15:00");
    EXPECT_FALSE(rig.has(stem::FiredDate, 3));
}

TEST(NoteClosingTest, TomorrowKeepsTheSlotQuietUntilTheFirstCheckOfTheNextDay)
{
    EngineRig rig;
    rig.writeSlot(3, {.mode = 1});
    rig.engine.dueCheckTick();
    (void)rig.engine.closeNote(CloseCode::Minutes30);
    rig.clock.setTime(18, 15);
    rig.engine.dueCheckTick();

    EXPECT_FALSE(rig.engine.closeNote(CloseCode::Tomorrow));
    EXPECT_FALSE(rig.has(stem::RepeatTime, 3));
    // Tomorrow clears the repeat time and marks the slot fired on the rig's day (Monday), so it
    // stays quiet for the rest of that day.
    EXPECT_EQ(rig.text(stem::FiredDate, 3), Monday);
    rig.clock.setTime(23, 59, 40);
    rig.engine.dueCheckTick();
    EXPECT_EQ(rig.note.slideIns, 2);

    // Not at its slot time: the passed start date makes it due at once.
    rig.clock.set({2026, 12, 15, 0, 0, 0});
    rig.engine.dueCheckTick();
    EXPECT_EQ(rig.note.slideIns, 3);
}

TEST(NoteClosingTest, PostponementPastMidnightHoldsUntilTheNextDay)
{
    EngineRig rig;
    rig.writeSlot(3, {.mode = 1});
    rig.clock.setTime(23, 50, 10);
    rig.engine.dueCheckTick();
    ASSERT_EQ(rig.note.slideIns, 1);

    (void)rig.engine.closeNote(CloseCode::Minutes30);
    // 23:50 plus 30 minutes wraps to 00:20:00, and the slot is marked fired today; the loop below
    // shows this keeps the note away until 00:20 on the next day.
    EXPECT_EQ(rig.text(stem::RepeatTime, 3), "00:20:00");
    EXPECT_EQ(rig.text(stem::FiredDate, 3), Monday);

    for (LocalDateTime t : {LocalDateTime{2026, 12, 14, 23, 50, 30},
                            {2026, 12, 14, 23, 59, 50},
                            {2026, 12, 15, 0, 0, 0},
                            {2026, 12, 15, 0, 19, 59}}) {
        rig.clock.set(t);
        rig.engine.dueCheckTick();
    }
    EXPECT_EQ(rig.note.slideIns, 1);

    rig.clock.set({2026, 12, 15, 0, 20, 0});
    rig.engine.dueCheckTick();
    EXPECT_EQ(rig.note.slideIns, 2);
    EXPECT_EQ(rig.text(stem::FiredDate, 3), Tuesday);
}

TEST(NoteClosingTest, OnlyAPostponementPastMidnightMarksTheSlotFiredToday)
{
    const struct {
        int hour, minute;
        CloseCode code;
        const char* repeat;
        bool markedToday;
    } cases[] = {
        {23, 29, CloseCode::Minutes30, "23:59:00", false},
        {23, 30, CloseCode::Minutes30, "00:00:00", true},
        {17, 59, CloseCode::Hours6, "23:59:00", false},
        {18, 5, CloseCode::Hours6, "00:05:00", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.repeat);
        EngineRig rig;
        rig.writeSlot(3, {.mode = 1});
        // With 59 seconds on the clock the seconds are still dropped. 23:29:59 plus 30 minutes is
        // 23:59:00, the same day and not marked, while 23:30:59 gives 00:00:00 and is marked.
        rig.clock.setTime(c.hour, c.minute, 59);
        rig.engine.dueCheckTick();
        (void)rig.engine.closeNote(c.code);
        EXPECT_EQ(rig.text(stem::RepeatTime, 3), c.repeat);
        EXPECT_EQ(rig.firedToday(3), c.markedToday);
    }
}

TEST(NoteClosingTest, EveryDayAndWeekdaySlotsStayAsTheyAre)
{
    for (const SlotSetup& slot :
         {SlotSetup{.mode = 2}, SlotSetup{.mode = 3, .weekdays = {stem::Monday}}})
        for (CloseCode code : AllCodes) {
            SCOPED_TRACE("mode " + std::to_string(*slot.mode) + ", " + codeName(code));
            EngineRig rig;
            rig.writeSlot(3, slot);
            rig.engine.dueCheckTick();
            const auto before = rig.snapshot(3);

            // For these modes closeNote returns false with every code and writes nothing, yet the
            // note still closes.
            EXPECT_FALSE(rig.engine.closeNote(code));
            EXPECT_EQ(rig.snapshot(3), before);
            EXPECT_FALSE(rig.note.visible);
        }
}

TEST(NoteClosingTest, PreviewLeavesTheLastShownSlotAlone)
{
    EngineRig rig;
    rig.writeSlot(3, {.mode = 1});
    rig.engine.dueCheckTick();
    (void)rig.engine.closeNote(CloseCode::Minutes30);
    const auto before = rig.snapshot(3);

    for (CloseCode code : AllCodes) {
        SCOPED_TRACE(codeName(code));
        rig.engine.showPreview();
        EXPECT_TRUE(rig.note.visible);
        // A preview shows an empty note, and closing it with any code leaves slot 3, the last note
        // shown, unchanged.
        EXPECT_EQ(rig.note.text, "");
        EXPECT_FALSE(rig.engine.closeNote(code));
        EXPECT_FALSE(rig.note.visible);
        EXPECT_EQ(rig.snapshot(3), before);
    }

    // A real note after the previews is closed as usual.
    rig.clock.setTime(18, 15);
    rig.engine.dueCheckTick();
    ASSERT_TRUE(rig.note.visible);
    EXPECT_TRUE(rig.engine.closeNote(CloseCode::Close));
    EXPECT_TRUE(rig.snapshot(3).empty());
}

TEST(NoteClosingTest, ShownSlotChangedInTheEditorMeanwhile)
{
    EngineRig rig;
    rig.writeSlot(3, {.mode = 1});
    rig.engine.dueCheckTick();

    // Without a mode the slot is left alone.
    rig.key.deleteValue(valueName(stem::Mode, 3));
    auto before = rig.snapshot(3);
    EXPECT_FALSE(rig.engine.closeNote(CloseCode::Close));
    EXPECT_EQ(rig.snapshot(3), before);

    // A mode that cannot be read reaches the caller and the note stays open.
    rig.writeSlot(4, {.mode = 1});
    rig.engine.dueCheckTick();
    ASSERT_EQ(rig.engine.shownSlot(), 4);
    // With the mode rewritten as text, closeNote throws RegistryError without writing anything,
    // and the note stays visible.
    rig.key.writeText(valueName(stem::Mode, 4), "1");
    before = rig.snapshot(4);
    EXPECT_THROW((void)rig.engine.closeNote(CloseCode::Minutes30), RegistryError);
    EXPECT_TRUE(rig.note.visible);
    EXPECT_EQ(rig.snapshot(4), before);
}

} // namespace
} // namespace plumtick::test
