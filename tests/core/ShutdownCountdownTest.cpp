/*
 * Drives the engine's shutdown countdown through EngineRig, whose note, ticker, power-off,
 * launcher and alert parts record what the engine did. dueCheckTick raises a slot written with the
 * shutdown flag: it shows an empty note and starts the ticker. Each countdownTick then lowers the
 * counter from 20 and rewrites the note, and the tick that reaches 0 asks for the power-off and
 * stops the ticker. The tests pin when the screen reader is told the count, and how closing the
 * note or deleting any slot sets the counter back. They also pin which power-off command is read
 * at the end, and that a one-time slot is deleted before the power-off is asked for.
 */
#include "EngineRig.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>

namespace plumtick::test {
namespace {

// Mode 1 is the one-time mode, the only one whose slot is deleted when the count ends. The message
// stays empty because the editor refuses a message beside shutdown.
const SlotSetup ShutdownSlot{.mode = 1, .message = "", .shutdown = true};

// Calls countdownTick directly, once per second of the count. The ticker is not driven, so these
// calls reach the engine even after it stopped the ticker.
void tick(EngineRig& rig, int times)
{
    for (int i = 0; i < times; ++i)
        rig.engine.countdownTick();
}

TEST(ShutdownCountdownTest, CountsDownInTheNoteAndPowersOffAtZero)
{
    const struct {
        Language language;
        const char* at19;
        const char* at0;
    } cases[] = {
        {Language::Polish,
         "Wyłączanie komputera !\nOdliczam ... 19\n\nZamknij to okno, aby przerwać.",
         "Wyłączanie komputera !\nOdliczam ... 0\n\nZamknij to okno, aby przerwać."},
        {Language::English,
         "Shutting off your computer !\nCounting ... 19\n\nClose this window to stop.",
         "Shutting off your computer !\nCounting ... 0\n\nClose this window to stop."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.language));
        EngineRig rig;
        rig.messages.setLanguage(c.language);
        rig.writeSlot(6, ShutdownSlot);
        // The due check only shows the note, with empty text, and starts the ticker; the count
        // text appears with the first tick.
        rig.engine.dueCheckTick();
        EXPECT_TRUE(rig.note.visible);
        EXPECT_EQ(rig.note.text, "");
        EXPECT_TRUE(rig.ticker.active);

        // The counter starts at 20, so tick 1 shows 19. Ticks 2 to 19 bring it to 1 without a
        // power-off, and tick 20 shows 0 and powers off once.
        tick(rig, 1);
        EXPECT_EQ(rig.note.text, c.at19);
        tick(rig, 18);
        EXPECT_EQ(rig.powerOff.calls, 0);
        EXPECT_TRUE(rig.ticker.active);
        tick(rig, 1);
        EXPECT_EQ(rig.note.text, c.at0);
        EXPECT_EQ(rig.powerOff.calls, 1);
        EXPECT_FALSE(rig.ticker.active);

        // A tick the timer had already queued counts no further.
        tick(rig, 1);
        EXPECT_EQ(rig.note.text, c.at0);
        EXPECT_EQ(rig.powerOff.calls, 1);
        EXPECT_TRUE(rig.alerts.shown.empty());
    }
}

TEST(ShutdownCountdownTest, ScreenReaderHearsTheStartThenEveryFiveSecondsAndTheLastFive)
{
    EngineRig rig;
    rig.messages.setLanguage(Language::English);
    rig.writeSlot(6, ShutdownSlot);
    rig.engine.dueCheckTick();
    EXPECT_TRUE(rig.note.announced.empty());
    // The twenty ticks run 19 down to 0. The first announcement is the whole note with its line
    // breaks turned into single spaces. After it only the count line is spoken, at 15, 10 and 5
    // and at each of 4 to 1, and nothing at 0.
    tick(rig, 20);
    const std::vector<std::string> expected{
        "Shutting off your computer ! Counting ... 19 Close this window to stop.",
        "Counting ... 15",
        "Counting ... 10",
        "Counting ... 5",
        "Counting ... 4",
        "Counting ... 3",
        "Counting ... 2",
        "Counting ... 1"};
    EXPECT_EQ(rig.note.announced, expected);

    // A count set back by a slot deletion is announced in full again.
    EngineRig again;
    again.messages.setLanguage(Language::English);
    again.writeSlot(6, ShutdownSlot);
    again.engine.dueCheckTick();
    tick(again, 3);
    // Deleting even an empty slot puts the counter back to 20, so the next tick shows 19 and the
    // whole note is announced a second time.
    again.engine.deleteSlot(9);
    tick(again, 1);
    EXPECT_EQ(again.note.announced, (std::vector<std::string>{expected[0], expected[0]}));
}

TEST(ShutdownCountdownTest, FailureToRequestThePowerOffIsReported)
{
    EngineRig rig;
    // The power-off call reports failure: exactly one CannotPowerOff alert follows, and the note
    // stays up.
    rig.powerOff.result = false;
    rig.writeSlot(6, ShutdownSlot);
    rig.engine.dueCheckTick();
    tick(rig, 20);
    EXPECT_EQ(rig.powerOff.calls, 1);
    EXPECT_EQ(rig.alerts.shown, std::vector<std::string>{rig.messages(Message::CannotPowerOff)});
    EXPECT_TRUE(rig.note.visible);
}

TEST(ShutdownCountdownTest, ClosingTheNoteStopsTheCountdown)
{
    // Closing deletes the one-time slot, which sets the counter back;
    // postponing keeps the counter where it stopped.
    for (auto [code, counterAfter] :
         {std::pair{CloseCode::Close, 20}, {CloseCode::Minutes30, 12}}) {
        SCOPED_TRACE(int(code));
        EngineRig rig;
        rig.writeSlot(6, ShutdownSlot);
        rig.engine.dueCheckTick();
        tick(rig, 8);
        // Eight ticks bring the counter from 20 to 12.
        ASSERT_EQ(rig.engine.countdown().counter(), 12);

        (void)rig.engine.closeNote(code);
        EXPECT_FALSE(rig.ticker.active);
        EXPECT_EQ(rig.engine.countdown().counter(), counterAfter);
        // Twenty further ticks, more than the 12 left in the postponed case, must still not power
        // off once the note is closed.
        tick(rig, 20);
        EXPECT_EQ(rig.powerOff.calls, 0);

        // The next shutdown slot counts from 19 again.
        rig.writeSlot(8, ShutdownSlot);
        rig.engine.dueCheckTick();
        // Slot 8 must be the slot shown, so the 19 checked below comes from its own new count.
        ASSERT_EQ(rig.engine.shownSlot(), 8);
        tick(rig, 1);
        EXPECT_NE(rig.note.text.find("... 19\n"), std::string::npos);
    }
}

TEST(ShutdownCountdownTest, DeletingAnySlotSetsTheCounterBack)
{
    EngineRig rig;
    rig.writeSlot(6, ShutdownSlot);
    rig.engine.dueCheckTick();
    // Five ticks bring the counter to 15 before it is set back.
    tick(rig, 5);

    rig.engine.deleteSlot(9); // an empty slot
    EXPECT_EQ(rig.engine.countdown().counter(), 20);
    tick(rig, 1);
    EXPECT_NE(rig.note.text.find("... 19\n"), std::string::npos);
    // After the reset the full 20 ticks are needed again: 19 more do not power off, and the 20th
    // does.
    tick(rig, 18);
    EXPECT_EQ(rig.powerOff.calls, 0);
    tick(rig, 1);
    EXPECT_EQ(rig.powerOff.calls, 1);
}

TEST(ShutdownCountdownTest, UnseenCountdownNeverPowersOff)
{
    // Program and shutdown together can only come from a task file.
    EngineRig rig;
    // A slot with a program starts the program instead of raising a note, so no countdown begins
    // and no later tick can power off.
    rig.writeSlot(6, {.mode = 1, .message = "", .program = "/opt/backup.sh", .shutdown = true});
    rig.engine.dueCheckTick();
    EXPECT_EQ(rig.launcher.started, std::vector<std::string>{"/opt/backup.sh"});
    EXPECT_FALSE(rig.note.visible);
    EXPECT_FALSE(rig.ticker.active);

    tick(rig, 20);
    EXPECT_EQ(rig.powerOff.calls, 0);
}

TEST(ShutdownCountdownTest, ACountdownNeverTakesOverAnotherReminderNote)
{
    // The program-and-shutdown slot and a message slot due in the same tick:
    // the message's note rises, and stays the message's note.
    EngineRig rig;
    rig.writeSlot(2, {.mode = 2, .message = "", .program = "/opt/backup.sh", .shutdown = true});
    rig.writeSlot(4, {.mode = 2, .message = "Spotkanie"});
    rig.engine.dueCheckTick();
    ASSERT_TRUE(rig.note.visible);
    ASSERT_EQ(rig.engine.shownSlot(), 4);

    // Twenty-five ticks are more than a full count, yet the message note keeps its text, nothing
    // is announced and no power-off is asked for.
    tick(rig, 25);
    EXPECT_EQ(rig.note.text, "Spotkanie");
    EXPECT_TRUE(rig.note.announced.empty());
    EXPECT_EQ(rig.powerOff.calls, 0);
}

TEST(ShutdownCountdownTest, TheCommandStoredWhenTheCountEndsDecides)
{
    // What the user stores while the program runs, or a hive put back in
    // place of the one in use, decides how the machine is powered off.
    const std::string command = "Polecenie wyłączenia";
    const struct {
        const char* name;
        const char* atStart; // nothing: no command when the count starts
        std::function<void(EngineRig&)> whileRunning;
        // The command passed to the power-off call, where nullopt means none; the cases give none
        // for a missing value and for an empty one.
        std::optional<std::string> asked;
    } cases[] = {
        {"none at any time", nullptr, [](EngineRig&) {}, std::nullopt},
        {"set after start", nullptr,
         [&](EngineRig& rig) { rig.key.writeText(command, "/opt/suspend.sh"); }, "/opt/suspend.sh"},
        {"changed", "/opt/at-start.sh",
         [&](EngineRig& rig) { rig.key.writeText(command, "/opt/ask-first.sh"); },
         "/opt/ask-first.sh"},
        {"removed", "/opt/at-start.sh", [&](EngineRig& rig) { rig.key.deleteValue(command); },
         std::nullopt},
        {"emptied", "/opt/at-start.sh", [&](EngineRig& rig) { rig.key.writeText(command, ""); },
         std::nullopt},
        {"in a hive put back", "/opt/at-start.sh",
         [&](EngineRig& rig) {
             // A second hive is written in a file beside the one in use and closed at the end of
             // the block. It is then moved over the file in use, so the command must be read from
             // the replaced file when the count ends.
             const auto file = rig.dir / "registry.db";
             const auto backup = rig.dir / "backup.db";
             {
                 auto other = Hive::open(backup);
                 RegKey key = other->openKey(std::string(MainKeyPath));
                 key.writeText(command, "/opt/from-backup.sh");
             }
             std::filesystem::rename(backup, file);
         },
         "/opt/from-backup.sh"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig;
        if (c.atStart)
            rig.key.writeText(command, c.atStart);
        rig.writeSlot(6, {.mode = 2, .message = "", .shutdown = true});
        rig.engine.dueCheckTick();
        // Ten ticks, then the change, then the ten ticks that end the count, so the command in the
        // store at tick 20 is the one expected.
        tick(rig, 10);
        c.whileRunning(rig);
        tick(rig, 10);
        // Exactly one power-off call is recorded, and it carries the expected command.
        EXPECT_EQ(rig.powerOff.commands, std::vector<std::optional<std::string>>{c.asked});
        EXPECT_TRUE(rig.alerts.shown.empty());
    }
}

TEST(ShutdownCountdownTest, OneTimeSlotIsDeletedBeforeThePowerOffIsAskedFor)
{
    // Weekday flags are set for every mode, but only mode 1, the one-time mode, is deleted at the
    // end of the count.
    for (int mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        EngineRig rig;
        rig.writeSlot(6, {.mode = mode,
                          .message = "",
                          .shutdown = true,
                          .weekdays = {stem::Monday, stem::Tuesday}});
        std::optional<bool> armedAtPowerOff;
        // The hook runs inside the power-off call and records whether the slot's time value still
        // exists at that moment.
        rig.powerOff.whenAsked = [&] { armedAtPowerOff = rig.has(stem::Time, 6); };
        rig.engine.dueCheckTick();
        tick(rig, 19);
        // The last tick returns true only for mode 1. For mode 1 the time and mode values are
        // already gone when the power-off is asked for; for modes 2 and 3 both remain.
        EXPECT_EQ(rig.engine.countdownTick(), mode == 1);
        EXPECT_EQ(rig.powerOff.calls, 1);
        EXPECT_EQ(armedAtPowerOff, mode != 1);
        EXPECT_EQ(rig.has(stem::Mode, 6), mode != 1);
        EXPECT_TRUE(rig.alerts.shown.empty());

        // The next day, on a fresh start: only an every-day or weekday slot
        // counts down again.
        rig.note.hide();
        // The note is hidden and the clock moves to the following day, a Tuesday and one of the
        // slot's weekday flags. Modes 2 and 3 therefore slide the note in a second time and
        // restart the ticker, while the deleted mode-1 slot does not.
        rig.clock.setDate(2026, 12, 15);
        rig.engine.dueCheckTick();
        EXPECT_EQ(rig.note.slideIns, mode == 1 ? 1 : 2);
        EXPECT_EQ(rig.ticker.active, mode != 1);
    }
}

TEST(ShutdownCountdownTest, OneTimeSlotThatCannotBeDeletedDoesNotPowerOff)
{
    EngineRig rig;
    rig.writeSlot(6, ShutdownSlot);
    rig.engine.dueCheckTick();
    tick(rig, 10);
    // Another program keeps the slot's values from being deleted meanwhile.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((rig.dir / "registry.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE DELETE ON reg_value "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // With the delete refused, the ticker stops and no power-off is asked for. One CannotWriteData
    // alert is shown, and the slot keeps its time.
    tick(rig, 10);
    EXPECT_FALSE(rig.ticker.active);
    EXPECT_EQ(rig.powerOff.calls, 0);
    EXPECT_EQ(rig.alerts.shown, std::vector<std::string>{rig.messages(Message::CannotWriteData)});
    EXPECT_TRUE(rig.has(stem::Time, 6));
}

TEST(ShutdownCountdownTest, ASlotReplacedDuringTheCountIsKept)
{
    // The command line puts a new one-time power-off reminder into the slot
    // while the old one counts down: the new one is not deleted with it.
    EngineRig rig;
    rig.writeSlot(6, ShutdownSlot);
    rig.engine.dueCheckTick();
    tick(rig, 10);
    // Mid-count the slot is rewritten as a fresh reminder, with its fired date removed and a new
    // time and start date stored. The power-off still happens, but deleting the old one-time slot
    // must leave these new values.
    rig.key.deleteValue(valueName(stem::FiredDate, 6));
    rig.key.writeText(valueName(stem::Time, 6), "21:00:00");
    rig.key.writeText(valueName(stem::StartDate, 6), Tuesday);
    tick(rig, 10);
    EXPECT_EQ(rig.powerOff.calls, 1);
    EXPECT_EQ(rig.text(stem::Time, 6), "21:00:00");
    EXPECT_EQ(rig.text(stem::StartDate, 6), Tuesday);
}

} // namespace
} // namespace plumtick::test
