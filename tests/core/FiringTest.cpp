/*
 * Tests what firing a due slot does: a message opens the note, or a program is started in its
 * place. The fired date, or the removal of a one-time slot that is done, decides whether later
 * checks fire the slot again. Each case uses a fresh rig and inspects its note, launcher, alerts
 * and stored values after dueCheckTick.
 */
#include "EngineRig.h"

#include <gtest/gtest.h>

namespace plumtick::test {
namespace {

TEST(FiringTest, SlotFiresOnceADayAndAgainAtItsTimeTheNextDay)
{
    EngineRig rig;
    rig.writeSlot(4, {.mode = 2});
    rig.engine.dueCheckTick();
    ASSERT_EQ(rig.note.slideIns, 1);
    (void)rig.engine.closeNote(CloseCode::Close);

    // Later checks the same day, each past the slot's time, find today's fired date and open
    // nothing.
    for (auto [h, m] : {std::pair{17, 46}, {20, 0}, {23, 59}}) {
        rig.clock.setTime(h, m, 40);
        rig.engine.dueCheckTick();
    }
    EXPECT_EQ(rig.note.slideIns, 1);

    // The next day, one second before the slot's minute does not fire it; its minute does, and the
    // fired date moves to that day.
    rig.clock.setDate(2026, 12, 15);
    rig.clock.setTime(17, 44, 59);
    rig.engine.dueCheckTick();
    EXPECT_EQ(rig.note.slideIns, 1);
    rig.clock.setTime(17, 45);
    rig.engine.dueCheckTick();
    EXPECT_EQ(rig.note.slideIns, 2);
    EXPECT_EQ(rig.text(stem::FiredDate, 4), Tuesday);
}

TEST(FiringTest, MessageOpensTheNoteWithPostponeOnlyForOneTimeSlots)
{
    // CR LF becomes LF and trailing line breaks are dropped, while an empty line inside the text
    // stays; postponing is offered only for mode 1.
    const struct {
        const char* name;
        SlotSetup slot;
        const char* noteText;
        bool postpone;
    } cases[] = {
        {"once, lines broken by CR LF",
         {.mode = 1, .message = "Dentysta\r\no 18:30"},
         "Dentysta\no 18:30",
         true},
        {"every day", {.mode = 2, .message = "Jedna linia"}, "Jedna linia", false},
        {"weekdays, lines broken by LF",
         {.mode = 3, .message = "a\n\nb\n", .weekdays = {stem::Monday}},
         "a\n\nb",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig;
        rig.writeSlot(4, c.slot);
        rig.engine.dueCheckTick();
        EXPECT_TRUE(rig.note.visible);
        EXPECT_EQ(rig.note.text, c.noteText);
        EXPECT_EQ(rig.note.postponeVisible, c.postpone);
        EXPECT_EQ(rig.engine.shownSlot(), 4);
        EXPECT_GE(rig.note.repaints, 1);
        EXPECT_FALSE(rig.ticker.active);
    }
}

TEST(FiringTest, ProgramSlotStartsItsProgramAndOpensNoNote)
{
    // An empty path falls back to the note and keeps the slot; a program that cannot start raises
    // the alert and keeps the slot with today's fired date; a started one removes the one-time
    // slot.
    const struct {
        const char* name;
        const char* path;
        bool starts;
        std::vector<std::string> started;
        std::vector<Message> alerts;
        bool noteOpens;
        bool kept; // a one-time slot whose program started is done
    } cases[] = {
        {"program starts", "/opt/backup.sh", true, {"/opt/backup.sh"}, {}, false, false},
        {"program cannot start",
         "/opt/gone",
         false,
         {"/opt/gone"},
         {Message::CannotRunProgram},
         false,
         true},
        {"empty path", "", true, {}, {}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig;
        rig.launcher.result = c.starts;
        // A note opened and closed earlier sets the shown slot.
        rig.writeSlot(2, {.mode = 2});
        rig.engine.dueCheckTick();
        (void)rig.engine.closeNote(CloseCode::Close);
        // Size taken after the first note closed, so the check below sees that firing slot 7 added
        // nothing to the archive.
        const auto archived = std::filesystem::file_size(rig.engine.archive().file());
        rig.writeSlot(7, {.message = ""});
        rig.key.writeText(valueName(stem::Program, 7), c.path);

        rig.engine.dueCheckTick();
        EXPECT_EQ(rig.launcher.started, c.started);
        std::vector<std::string> expectedAlerts;
        for (const Message id : c.alerts)
            expectedAlerts.push_back(rig.messages(id));
        EXPECT_EQ(rig.alerts.shown, expectedAlerts);
        EXPECT_EQ(rig.firedToday(7), c.kept);
        EXPECT_EQ(rig.has(stem::Time, 7), c.kept);
        EXPECT_EQ(rig.note.visible, c.noteOpens);
        // The shown slot changes only when a note opens; otherwise it stays at 2 from the earlier
        // note.
        EXPECT_EQ(rig.engine.shownSlot(), c.noteOpens ? 7 : 2);
        EXPECT_EQ(std::filesystem::file_size(rig.engine.archive().file()), archived);
    }
}

TEST(FiringTest, OneTimeProgramSlotIsDoneOnceItsProgramStarted)
{
    const struct {
        const char* name;
        int mode;
        bool starts;
        bool kept;
    } cases[] = {
        {"once", 1, true, false},
        {"once, program cannot start", 1, false, true},
        {"every day", 2, true, true},
        {"weekdays", 3, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig;
        rig.launcher.result = c.starts;
        rig.writeSlot(7, {.mode = c.mode,
                          .message = "",
                          .program = "/opt/backup.sh",
                          .weekdays = {stem::Monday, stem::Tuesday}});
        // The slot as written plus today's fired date, or nothing at all once a one-time slot is
        // done.
        auto expected = rig.snapshot(7);
        expected["Data 7"] = Monday;
        if (!c.kept)
            expected.clear();

        // The tick returns true only in the row where the slot was removed.
        EXPECT_EQ(rig.engine.dueCheckTick(), !c.kept);
        EXPECT_EQ(rig.launcher.started.size(), 1u);
        EXPECT_EQ(rig.snapshot(7), expected);
        EXPECT_FALSE(rig.note.visible);
        rig.engine.dueCheckTick();
        EXPECT_EQ(rig.launcher.started.size(), 1u);

        // The next day a slot that is done does not come back; the others
        // start their program again.
        rig.clock.setDate(2026, 12, 15);
        rig.engine.dueCheckTick();
        // A one-time slot whose program failed stays and starts again the next day, like the
        // repeating ones; the weekday row has Tuesday ticked.
        EXPECT_EQ(rig.launcher.started.size(), c.kept ? 2u : 1u);
    }
}

} // namespace
} // namespace plumtick::test
