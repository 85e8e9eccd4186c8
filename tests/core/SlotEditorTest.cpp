/*
 * Tests the slot editor's free functions against a hive in a temporary database. saveSlot checks
 * the fields and writes a slot, and loadSlot fills SlotFields back from it; markChanged,
 * newTaskSlot, armedSlots and shownValues change or report a slot's state. Save cases read the
 * store back to see how far a refused save got, and the Stored enum names the three outcomes. Some
 * tests add SQLite triggers through a second connection so that the hive refuses one value. These
 * show that a failed save leaves the slot as it was, whether it reports an alert or throws
 * RegistryError. The clock and the Catalogue settings decide the current minute, the alert
 * language and the 12- or 24-hour form of the hour boxes.
 */
#include "editor/SlotEditor.h"

#include "FakeClock.h"
#include "TempDir.h"
#include "language/Catalogue.h"
#include "store/DateRules.h"
#include "store/Hive.h"
#include "store/RegKey.h"
#include "store/RegistryError.h"
#include "store/ValueNames.h"

#include <array>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sqlite3.h>

using namespace plumtick;
using Focus = SaveOutcome::Focus;

namespace {

// The clock stands on Monday 14 December 2026 at 17:44:59: the current minute
// is 17:44.
constexpr const char* Today = "12/14/26";
// Dates are written month/day/two-digit year, the form in which start dates are stored and
// compared below.
constexpr const char* Tomorrow = "12/15/26";
constexpr const char* Yesterday = "12/13/26";

// Members are built in declaration order: the temporary directory before the hive file in it, the
// hive before the key, and the clock before DateRules, which is built from it.
class SlotEditorTest : public ::testing::Test {
protected:
    std::string name(std::string_view stemName, int slot) const
    {
        return valueName(stemName, slot);
    }

    // What a user typically enters: a time later today, once, a short note.
    static SlotFields entered()
    {
        // Only the hour, minute and start date are set; every other field keeps its default, so
        // each case changes only what it tests.
        SlotFields f;
        f.hour = "18";
        f.minute = "30";
        f.startDate = Today;
        return f;
    }

    // Makes the hive itself refuse every write of one value name.
    void refuseWritesOf(const std::string& valueName) const
    {
        // Opens the database file through a second connection. Each call gives its trigger a new
        // number, so several refusals can be installed in one test without a name clash.
        sqlite3* db = nullptr;
        sqlite3_open_v2((dir / "registry.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        const std::string sql = "CREATE TRIGGER refuse" + std::to_string(++m_triggers) +
                                " BEFORE INSERT ON reg_value WHEN NEW.name = '" + valueName +
                                "' BEGIN SELECT RAISE(ABORT, 'refused'); END;";
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        // The check comes after close, so the connection is closed even when creating the trigger
        // failed. A failing ASSERT returns only from this helper, not from the calling test.
        ASSERT_EQ(rc, SQLITE_OK);
    }

    test::TempDir dir;
    std::shared_ptr<Hive> hive = Hive::open(dir / "registry.db");
    RegKey key = hive->openKey(std::string(MainKeyPath));
    test::FakeClock clock;
    DateRules dates{clock};
    Catalogue catalogue;
    // mutable so that the const helper can count the triggers it created.
    mutable int m_triggers = 0;
};

// How far a save got, read back from the store.
enum class Stored {
    Nothing,   // refused by the checks: the slot is as it was
    StartDate, // refused after the start date was written and the fired date removed
    Armed,     // saved
};

// One row of the save table: the edit applied to entered(), the clock form and language that pick
// the alert text, the slot saved to, and the expected alert, focus and store state.
struct SaveCase {
    const char* what;
    ClockFormat clock;
    Language language;
    int slot;
    void (*edit)(SlotFields&);
    const char* alert;
    Focus focus;
    Stored stored;
};

// The 12-hour alert gives a different example hour from the 24-hour one, so each case checks the
// alert of its own clock form.
const char* const TimeError24 = "Niepoprawna godzina (gg:mm). Np. 17:45.";
const char* const TimeError12 = "Niepoprawna godzina (gg:mm). Np. 01:45.";
const char* const TermPassed = "Podany termin przypomnienia jest nieaktualny.";

void shutdownOn(SlotFields& f)
{
    f.shutdown = true;
}

} // namespace

TEST_F(SlotEditorTest, SaveChecksRefuseWithTheirAlertFocusAndStoreState)
{
    constexpr auto H24 = ClockFormat::Hours24, H12 = ClockFormat::Hours12;
    constexpr auto PL = Language::Polish, EN = Language::English;
    // A one-character hour gets the time alert with no focus, while a two-character hour that is
    // out of range or not all digits focuses the hour box. 00 is a valid hour on the 24-hour clock
    // but not on the 12-hour one, and the 12-hour clock needs a.m. or p.m. ticked.
    const SaveCase cases[] = {
        {"one-character hour", H24, PL, 5, [](SlotFields& f) { f.hour = "7"; }, TimeError24,
         Focus::None, Stored::Nothing},
        {"hour 24", H24, PL, 5, [](SlotFields& f) { f.hour = "24"; }, TimeError24, Focus::Hour,
         Stored::Nothing},
        {"hour not a number", H24, PL, 5, [](SlotFields& f) { f.hour = "x5"; }, TimeError24,
         Focus::Hour, Stored::Nothing},
        // The boxes take digits only: each of these once stored a time that
        // never fired ("1.:30:00").
        {"hour with a full stop", H24, PL, 5, [](SlotFields& f) { f.hour = "1."; }, TimeError24,
         Focus::Hour, Stored::Nothing},
        {"hour with a comma, 12 h", H12, PL, 5,
         [](SlotFields& f) {
             // The comma makes the hour fail as non-digits even with p.m. ticked, and the alert
             // uses the 12-hour example.
             f.hour = "1,";
             f.pm = true;
         },
         TimeError12, Focus::Hour, Stored::Nothing},
        {"hour with a minus", H24, PL, 5, [](SlotFields& f) { f.hour = "-0"; }, TimeError24,
         Focus::Hour, Stored::Nothing},
        {"minute with a full stop", H24, PL, 5, [](SlotFields& f) { f.minute = "3."; }, TimeError24,
         Focus::Minute, Stored::Nothing},
        {"minute with a minus", H24, EN, 5, [](SlotFields& f) { f.minute = "5-"; },
         "Incorrect time (hh:mm). e.g. 17:45.", Focus::Minute, Stored::Nothing},
        {"hour 00 on 24 h", H24, PL, 5,
         [](SlotFields& f) {
             // 00:30 today is already past the current 17:44, so this case moves the start date to
             // tomorrow for the save to go through.
             f.hour = "00";
             f.startDate = Tomorrow;
         },
         "", Focus::None, Stored::Armed},
        {"hour 00 on 12 h", H12, PL, 5,
         [](SlotFields& f) {
             f.hour = "00";
             f.am = true;
         },
         TimeError12, Focus::Hour, Stored::Nothing},
        {"minute 60", H24, PL, 5, [](SlotFields& f) { f.minute = "60"; }, TimeError24,
         Focus::Minute, Stored::Nothing},
        {"minute 59", H24, PL, 5, [](SlotFields& f) { f.minute = "59"; }, "", Focus::None,
         Stored::Armed},
        {"12 h without a.m./p.m.", H12, PL, 5, [](SlotFields& f) { f.hour = "06"; },
         "a.m. / p.m. ?", Focus::None, Stored::Nothing},
        {"12 h p.m. is compared as 24 h", H12, PL, 5,
         [](SlotFields& f) {
             // 06:30 p.m. is compared as 18:30, after the current 17:44, so it saves; read as
             // 06:30 it would be in the past.
             f.hour = "06";
             f.pm = true;
         },
         "", Focus::None, Stored::Armed},
        {"yesterday", H24, PL, 5, [](SlotFields& f) { f.startDate = Yesterday; }, TermPassed,
         Focus::None, Stored::Nothing},
        {"today one minute ago", H24, EN, 5,
         [](SlotFields& f) {
             // 17:43 is one minute before the current 17:44 and is refused, while 17:44 itself, in
             // the next case, is accepted, so the comparison is by whole minutes.
             f.hour = "17";
             f.minute = "43";
         },
         "Given term of reminder is not valid.", Focus::None, Stored::Nothing},
        {"today this minute", H24, PL, 5,
         [](SlotFields& f) {
             f.hour = "17";
             f.minute = "44";
         },
         "", Focus::None, Stored::Armed},
        {"unreadable start date", H24, PL, 5,
         [](SlotFields& f) {
             // An unreadable start date raises no alert and is stored as typed. The hour 10 would
             // be past if the date were taken as today, yet the slot is still saved.
             f.hour = "10";
             f.startDate = "13/45/26";
         },
         "", Focus::None, Stored::Armed},
        {"shutdown while slot 2 shuts down", H24, PL, 5, shutdownOn,
         "Zadanie wyłączenia komputera zapisano już na pozycji nr 2.", Focus::None,
         Stored::StartDate},
        {"shutdown while slot 2 shuts down, English", H24, EN, 5, shutdownOn,
         "The task of turning off the computer is already enshrined in position No.2.", Focus::None,
         Stored::StartDate},
        {"shutdown of slot 2 itself", H24, PL, 2, shutdownOn, "", Focus::None, Stored::Armed},
        {"shutdown with a message (slot 2 may shut down)", H24, PL, 2,
         [](SlotFields& f) {
             // Slot 2 may shut down because the other shutdown flag is its own. A message beside
             // shutdown is still refused, but only after the start date has been written.
             f.shutdown = true;
             f.message = "x";
         },
         "Wiadomość nie może zostać przedstawiona, gdy chcesz wyłączyć komputer. Usuń treść "
         "wiadomości.",
         Focus::None, Stored::StartDate},
        {"program with a message", H24, PL, 5,
         [](SlotFields& f) {
             // A program with a message is refused at the same point, with the program form of the
             // alert.
             f.program = "/usr/bin/notes";
             f.message = "x";
         },
         "Wiadomość nie może zostać przedstawiona, gdy chcesz uruchomić program. Usuń treść "
         "wiadomości.",
         Focus::None, Stored::StartDate},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir caseDir;
        auto caseHive = Hive::open(caseDir / "registry.db");
        RegKey store = caseHive->openKey(std::string(MainKeyPath));
        // Slot 2 shuts the computer down, slot 3 has the switch off; the slot
        // under test fired earlier and was postponed.
        store.writeFlag(name(stem::Shutdown, 2), true);
        store.writeFlag(name(stem::Shutdown, 3), false);
        // The slot starts with an old start date, a fired date and a repeat time, so each case
        // shows whether the save got far enough to replace the first and remove the other two.
        store.writeText(name(stem::StartDate, c.slot), "12/01/26");
        store.writeText(name(stem::FiredDate, c.slot), "12/01/26");
        store.writeText(name(stem::RepeatTime, c.slot), "09:00:00");
        catalogue.setClockFormat(c.clock);
        catalogue.setLanguage(c.language);
        SlotFields fields = entered();
        c.edit(fields);

        const SaveOutcome outcome = saveSlot(store, c.slot, fields, dates, catalogue);

        EXPECT_EQ(outcome.alert, c.alert);
        EXPECT_EQ(outcome.focus, c.focus);
        EXPECT_EQ(outcome.saved, c.stored == Stored::Armed);
        EXPECT_FALSE(outcome.hideMemo);
        // Only a full save leaves a time value behind.
        EXPECT_EQ(store.exists(name(stem::Time, c.slot)), c.stored == Stored::Armed);
        const bool startDateWritten = c.stored != Stored::Nothing;
        EXPECT_EQ(store.readText(name(stem::StartDate, c.slot)),
                  startDateWritten ? fields.startDate : "12/01/26");
        // The fired date and the repeat time exist exactly when the start date was not rewritten.
        EXPECT_NE(store.exists(name(stem::FiredDate, c.slot)), startDateWritten);
        EXPECT_NE(store.exists(name(stem::RepeatTime, c.slot)), startDateWritten);
        // No Program value remains: the one case with a program is refused before the program is
        // written.
        EXPECT_FALSE(store.exists(name(stem::Program, c.slot)));
        // Saving another slot never clears slot 2's shutdown flag.
        EXPECT_TRUE(store.readFlag(name(stem::Shutdown, 2)));
    }
}

TEST_F(SlotEditorTest, FullSaveWritesEveryValueIn24HourForm)
{
    catalogue.setClockFormat(ClockFormat::Hours12);
    key.writeText(name(stem::FiredDate, 4), Today);
    key.writeText(name(stem::RepeatTime, 4), "18:15:00");
    key.writeFlag(name(stem::Tuesday, 4), true); // an old flag that the boxes now clear
    SlotFields fields = entered();
    fields.hour = "05";
    fields.minute = "45";
    // 05:45 p.m. on the 12-hour clock is stored as 17:45:00.
    fields.pm = true;
    fields.startDate = Tomorrow;
    fields.mode = Mode::Weekdays;
    fields.message = "Line one\nLine two\n";
    // Index 2 is the Wednesday box, as the untick test below shows.
    fields.days = {true, false, true, false, false, false, true};

    const SaveOutcome outcome = saveSlot(key, 4, fields, dates, catalogue);

    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.alert, "");
    EXPECT_EQ(key.readText(name(stem::Time, 4)), "17:45:00");
    EXPECT_EQ(key.readText(name(stem::StartDate, 4)), Tomorrow);
    // Line breaks are stored as CR LF and come back as LF on load, as the message comparison below
    // shows.
    EXPECT_EQ(key.readText(name(stem::Message, 4)), "Line one\r\nLine two\r\n");
    // Mode::Weekdays is stored as the number 3.
    EXPECT_EQ(key.readNumber(name(stem::Mode, 4)), 3);
    EXPECT_FALSE(key.readFlag(name(stem::Shutdown, 4)));
    for (size_t day = 0; day < WeekdayStems.size(); ++day)
        EXPECT_EQ(key.readFlag(name(WeekdayStems[day], 4)), fields.days[day]) << WeekdayStems[day];
    EXPECT_FALSE(key.exists(name(stem::FiredDate, 4)));
    EXPECT_FALSE(key.exists(name(stem::RepeatTime, 4)));
    EXPECT_FALSE(key.exists(name(stem::Program, 4)));

    // Shown again on the 12-hour clock, the slot looks as it was entered.
    SlotFields shown;
    // A clean slot loads with no alert. The hour comes back in 12-hour form, and the caption gives
    // the start date with its weekday in the catalogue's language.
    EXPECT_EQ(loadSlot(key, 4, dates, catalogue, shown).alertMessage, std::nullopt);
    EXPECT_EQ(shown.hour, "05");
    EXPECT_EQ(shown.minute, "45");
    EXPECT_TRUE(shown.pm);
    EXPECT_FALSE(shown.am);
    EXPECT_EQ(shown.message, fields.message);
    EXPECT_EQ(shown.days, fields.days);
    EXPECT_EQ(shown.mode, Mode::Weekdays);
    EXPECT_EQ(shown.startDateCaption, "Od Wt, 15.12.2026");
    EXPECT_TRUE(shown.clockShown);
    EXPECT_TRUE(shown.memoVisible);
}

TEST_F(SlotEditorTest, LoadIn12HourFormChecksTheHalfOfTheDay)
{
    catalogue.setClockFormat(ClockFormat::Hours12);
    const struct {
        const char* stored;
        const char* hour;
        bool pm;
    } cases[] = {{"00:30:00", "12", false}, {"12:05:00", "12", true}, {"23:59:00", "11", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        key.writeText(name(stem::Time, 1), c.stored);
        SlotFields fields;
        // Both halves are ticked first, so the checks prove that load sets one and clears the
        // other.
        fields.am = fields.pm = true;
        loadSlot(key, 1, dates, catalogue, fields);
        EXPECT_EQ(fields.hour, c.hour);
        EXPECT_EQ(fields.minute, std::string(c.stored).substr(3, 2));
        EXPECT_EQ(fields.pm, c.pm);
        EXPECT_NE(fields.am, c.pm);
    }
}

TEST_F(SlotEditorTest, LoadOfAnEmptySlotResetsEveryField)
{
    const struct {
        Language language;
        const char* startCaption;
        const char* programCaption;
    } cases[] = {{Language::Polish, "Od Pn, 14.12.2026", "Uruchom program ..."},
                 {Language::English, "Begin from 12/14/2026, Mon", "Run application ..."}};
    for (const auto& c : cases) {
        catalogue.setLanguage(c.language);
        SlotFields fields;
        fields.hour = "11";
        fields.minute = "05";
        fields.am = true;
        fields.startDate = "01/01/26";
        fields.startDateCaption = "old";
        fields.mode = Mode::Weekdays;
        fields.message = "old";
        fields.days.fill(true);
        fields.shutdown = true;
        fields.program = "/bin/x";
        fields.programCaption = "Uruchom x";
        fields.memoVisible = false;
        fields.clockShown = true;

        // Slot 7 has no values. Every field is reset, the start date becomes today, and both
        // captions are rebuilt in the current language.
        EXPECT_EQ(loadSlot(key, 7, dates, catalogue, fields).alertMessage, std::nullopt);

        EXPECT_EQ(fields.hour, "");
        EXPECT_EQ(fields.minute, "");
        EXPECT_FALSE(fields.am || fields.pm);
        EXPECT_EQ(fields.startDate, Today);
        EXPECT_EQ(fields.startDateCaption, c.startCaption);
        EXPECT_EQ(fields.mode, Mode::Once);
        EXPECT_EQ(fields.message, "");
        EXPECT_EQ(fields.days, (std::array<bool, 7>{}));
        EXPECT_FALSE(fields.shutdown);
        EXPECT_EQ(fields.program, "");
        EXPECT_EQ(fields.programCaption, c.programCaption);
        EXPECT_TRUE(fields.memoVisible);
        EXPECT_FALSE(fields.clockShown);
    }
}

TEST_F(SlotEditorTest, LoadStopsAtADamagedValueAndLaterFieldsKeepTheirContents)
{
    const struct {
        const char* what;
        ClockFormat clock;
        const char* time;
        const char* startDate;
        Message alert;
        const char* hour; // the hour box after the stop
    } cases[] = {
        {"start date of 7 characters", ClockFormat::Hours24, "08:15:00", "1/02/26",
         Message::DateProblem, "08"},
        {"time the 12-hour clock cannot show", ClockFormat::Hours12, "-1:15:00", Tomorrow,
         Message::ConversionProblem, ""},
    };
    // A 7-character start date stops the load with DateProblem after the hour box was filled. A
    // negative hour stops it with ConversionProblem before any hour is shown.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        catalogue.setClockFormat(c.clock);
        key.writeText(name(stem::Time, 1), c.time);
        key.writeText(name(stem::StartDate, 1), c.startDate);
        key.writeNumber(name(stem::Mode, 1), 1);
        key.writeText(name(stem::Message, 1), "stored");
        key.writeFlag(name(stem::Shutdown, 1), true);
        SlotFields fields = entered();
        fields.startDateCaption = "previous caption";
        fields.mode = Mode::EveryDay;
        fields.message = "previous";
        fields.days[0] = true;
        fields.programCaption = "previous program";

        EXPECT_EQ(loadSlot(key, 1, dates, catalogue, fields).alertMessage, c.alert);

        // Fields after the stop keep what they held, and shutdown stays false although the store
        // has it set.
        EXPECT_EQ(fields.hour, c.hour);
        EXPECT_TRUE(fields.clockShown);
        EXPECT_EQ(fields.startDateCaption, "previous caption");
        EXPECT_EQ(fields.mode, Mode::EveryDay);
        EXPECT_EQ(fields.message, "previous");
        EXPECT_TRUE(fields.days[0]);
        EXPECT_FALSE(fields.shutdown);
        EXPECT_TRUE(fields.memoVisible);
        EXPECT_EQ(fields.programCaption, "previous program");
    }
}

TEST_F(SlotEditorTest, StoredModeOutsideOneToThreeKeepsThePreviousChoice)
{
    const struct {
        std::optional<int> stored;
        Mode shown;
    } cases[] = {{1, Mode::Once},     {2, Mode::EveryDay}, {3, Mode::Weekdays},
                 {7, Mode::EveryDay}, {0, Mode::EveryDay}, {std::nullopt, Mode::Once}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or(-1));
        // One slot serves every case, so each case writes or removes its mode value before
        // loading.
        if (c.stored)
            key.writeNumber(name(stem::Mode, 6), *c.stored);
        else
            key.deleteValue(name(stem::Mode, 6));
        SlotFields fields;
        fields.mode = Mode::EveryDay;
        loadSlot(key, 6, dates, catalogue, fields);
        EXPECT_EQ(fields.mode, c.shown);
    }
}

TEST_F(SlotEditorTest, SavedActionIsStoredAndHidesTheMemoWhenLoaded)
{
    const struct {
        const char* what;
        int slot;
        bool shutdown;
        const char* program;
        const char* caption;
    } cases[] = {
        {"program", 8, false, "/usr/local/bin/notes.sh", "Uruchom notes"},
        {"shutdown", 9, true, "", "Uruchom program ..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SlotFields fields = entered();
        fields.shutdown = c.shutdown;
        fields.program = c.program;

        const SaveOutcome outcome = saveSlot(key, c.slot, fields, dates, catalogue);

        EXPECT_TRUE(outcome.saved);
        EXPECT_EQ(outcome.hideMemo, !fields.program.empty());
        EXPECT_EQ(key.readFlag(name(stem::Shutdown, c.slot)), c.shutdown);
        EXPECT_EQ(key.readText(name(stem::Program, c.slot)), c.program);
        EXPECT_EQ(key.exists(name(stem::Program, c.slot)), !fields.program.empty());
        // The message is stored as an empty text in both cases.
        EXPECT_EQ(key.readText(name(stem::Message, c.slot)), "");

        SlotFields shown;
        loadSlot(key, c.slot, dates, catalogue, shown);
        EXPECT_EQ(shown.shutdown, c.shutdown);
        EXPECT_EQ(shown.program, c.program);
        EXPECT_EQ(shown.programCaption, c.caption);
        EXPECT_FALSE(shown.memoVisible);
    }
}

TEST_F(SlotEditorTest, UncheckedDayBoxIsStoredFalseAndShownUnchecked)
{
    SlotFields fields = entered();
    fields.mode = Mode::Weekdays;
    fields.days = {true, false, true, false, false, false, false};
    ASSERT_TRUE(saveSlot(key, 3, fields, dates, catalogue).saved);

    SlotFields edited;
    loadSlot(key, 3, dates, catalogue, edited);
    ASSERT_TRUE(edited.days[2]);
    edited.days[2] = false; // the user unticks " Śr"
    // markChanged comes between load and save, as in the editor. The unticked day must be written
    // as an explicit false, not dropped.
    markChanged(key, 3);
    ASSERT_TRUE(saveSlot(key, 3, edited, dates, catalogue).saved);

    EXPECT_TRUE(key.exists(name(stem::Wednesday, 3)));
    EXPECT_FALSE(key.readFlag(name(stem::Wednesday, 3)));
    SlotFields shown;
    loadSlot(key, 3, dates, catalogue, shown);
    EXPECT_EQ(shown.days, (std::array<bool, 7>{true, false, false, false, false, false, false}));
}

TEST_F(SlotEditorTest, MarkChangedDisarmsAndNewTaskTakesTheFirstDisarmedSlot)
{
    for (int slot = 1; slot <= 3; ++slot)
        ASSERT_TRUE(saveSlot(key, slot, entered(), dates, catalogue).saved);

    // markChanged removes only the time value, which disarms the slot. newTaskSlot then returns
    // the first slot with no time, and armedSlots marks slots 1 and 2 only, at indexes 0 and 1.
    markChanged(key, 3);
    markChanged(key, 3); // a second change of a disarmed slot is harmless

    EXPECT_FALSE(key.exists(name(stem::Time, 3)));
    EXPECT_EQ(key.readText(name(stem::StartDate, 3)), Today) << "only the time goes";
    EXPECT_EQ(newTaskSlot(key), 3);
    std::array<bool, SlotCount> armed{};
    armed[0] = armed[1] = true;
    EXPECT_EQ(armedSlots(key), armed);

    // Once every slot from 3 to SlotCount is saved again, no slot is free and newTaskSlot gives
    // nullopt.
    for (int slot = 3; slot <= SlotCount; ++slot)
        ASSERT_TRUE(saveSlot(key, slot, entered(), dates, catalogue).saved);
    EXPECT_EQ(newTaskSlot(key), std::nullopt);
}

TEST_F(SlotEditorTest, RegistryErrorsAreMessage8LateAndPropagateEarlyAndUndoTheSave)
{
    // The slot as it was: saved once, then postponed (a repeat time, no
    // fired date), so that the save has something to remove.
    ASSERT_TRUE(saveSlot(key, 4, entered(), dates, catalogue).saved);
    key.writeText(name(stem::RepeatTime, 4), "19:00:00");
    ASSERT_TRUE(saveSlot(key, 5, entered(), dates, catalogue).saved);
    key.writeText(name(stem::RepeatTime, 5), "19:00:00");
    // Snapshot of the values a save touches, with numbers and flags as decimal text, so a failed
    // save can be compared with the state before it.
    const auto before = [&](int slot) {
        std::map<std::string, std::string> values;
        for (auto s : {stem::Time, stem::RepeatTime, stem::StartDate, stem::Message, stem::Mode,
                       stem::Monday, stem::Shutdown})
            if (key.exists(name(s, slot)))
                values[name(s, slot)] = s == stem::Mode || s == stem::Monday || s == stem::Shutdown
                                            ? std::to_string(key.readNumber(name(s, slot)))
                                            : key.readText(name(s, slot));
        return values;
    };
    const auto slot4 = before(4);
    const auto slot5 = before(5);
    SlotFields changed = entered();
    changed.hour = "20";
    changed.startDate = Tomorrow;
    changed.mode = Mode::Weekdays;
    // A new hour, date, mode and Monday flag make every written value differ from the stored one,
    // so an undo that missed any value would show.
    changed.days[0] = true;

    // The hive refuses the message: message 8, and the time, start date and
    // removals made before it are undone with it.
    refuseWritesOf(name(stem::Message, 4));
    const SaveOutcome late = saveSlot(key, 4, changed, dates, catalogue);
    EXPECT_FALSE(late.saved);
    EXPECT_EQ(late.alert, "Problem z zapisem danych do Rejestru Windows !");
    EXPECT_EQ(before(4), slot4);

    // The hive refuses the shutdown flag: the error reaches the caller, and
    // the start date written before it is undone as well.
    refuseWritesOf(name(stem::Shutdown, 5));
    EXPECT_THROW(saveSlot(key, 5, changed, dates, catalogue), RegistryError);
    EXPECT_EQ(before(5), slot5);
}

// A slot changed by another process while the editor held it is saved whole:
// what the editor's fields do not give goes, and a refusal writes nothing.
TEST_F(SlotEditorTest, WholeSlotSaveLeavesNothingOfTheOtherVersion)
{
    // Collects the slot's values, texts as they are and numbers and flags as decimal text; a value
    // that is absent is left out of the map.
    const auto values = [&](int slot) {
        std::map<std::string, std::string> stored;
        for (const auto s : {stem::Time, stem::RepeatTime, stem::StartDate, stem::FiredDate,
                             stem::Message, stem::Program})
            if (key.exists(name(s, slot)))
                stored[name(s, slot)] = key.readText(name(s, slot));
        for (const auto s : {stem::Mode, stem::Shutdown, stem::Monday, stem::Tuesday})
            if (key.exists(name(s, slot)))
                stored[name(s, slot)] = std::to_string(key.readNumber(name(s, slot)));
        return stored;
    };
    // Slot 3 as another process left it: a program on Tuesdays, fired and
    // postponed; slot 2 shuts the computer down.
    const auto otherVersion = [&] {
        key.writeText(name(stem::Time, 3), "08:00:00");
        key.writeText(name(stem::RepeatTime, 3), "08:30:00");
        key.writeText(name(stem::FiredDate, 3), Yesterday);
        key.writeText(name(stem::Program, 3), "/usr/bin/backup");
        key.writeNumber(name(stem::Mode, 3), 3);
        key.writeFlag(name(stem::Tuesday, 3), true);
        key.writeFlag(name(stem::Shutdown, 2), true);
    };
    otherVersion();
    const auto before = values(3);

    SlotFields note = entered();
    note.message = "Notatka";
    SlotFields shutdown = entered();
    shutdown.shutdown = true;
    SlotFields programAndNote = note;
    programAndNote.program = "/usr/bin/notes";
    // Shutdown is refused because slot 2 already shuts down, and program with message is refused
    // by the message check. Both refusals must leave slot 3 exactly as before.
    for (const SlotFields* refusedFields : {&shutdown, &programAndNote}) {
        const SaveOutcome refused =
            saveSlot(key, 3, *refusedFields, dates, catalogue, SaveScope::WholeSlot);
        EXPECT_FALSE(refused.saved);
        EXPECT_FALSE(refused.alert.empty());
        EXPECT_EQ(values(3), before) << refused.alert;
    }

    // The accepted whole-slot save removes the repeat time, fired date and program and writes
    // Tuesday as 0, leaving only what the fields give.
    ASSERT_TRUE(saveSlot(key, 3, note, dates, catalogue, SaveScope::WholeSlot).saved);
    const std::map<std::string, std::string> saved = {
        {name(stem::Time, 3), "18:30:00"},   {name(stem::StartDate, 3), Today},
        {name(stem::Message, 3), "Notatka"}, {name(stem::Mode, 3), "1"},
        {name(stem::Shutdown, 3), "0"},      {name(stem::Monday, 3), "0"},
        {name(stem::Tuesday, 3), "0"}};
    EXPECT_EQ(values(3), saved);
}

TEST_F(SlotEditorTest, ShownValuesChangeWithTheEditorsValuesOnly)
{
    ASSERT_TRUE(saveSlot(key, 6, entered(), dates, catalogue).saved);
    // shownValues covers only what the editor shows. A fired date and repeat time leave it
    // unchanged, while a message or a weekday flag changes it, and an empty message again compares
    // equal.
    const ShownValues saved = shownValues(key, 6);
    // What the reminders write when the slot fires and is postponed.
    key.writeText(name(stem::FiredDate, 6), Today);
    key.writeText(name(stem::RepeatTime, 6), "19:00:00");
    EXPECT_EQ(shownValues(key, 6), saved);
    key.writeText(name(stem::Message, 6), "x");
    EXPECT_NE(shownValues(key, 6), saved);
    key.writeText(name(stem::Message, 6), "");
    EXPECT_EQ(shownValues(key, 6), saved);
    key.writeFlag(name(stem::Saturday, 6), true);
    EXPECT_NE(shownValues(key, 6), saved);
}
