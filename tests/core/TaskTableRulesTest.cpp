/*
 * Tests the rules behind the task table: fitting text to a pixel width with " ..." added, choosing
 * a slot's task text, building rows only for armed slots, speaking a row aloud, reading a slot
 * number back from a row, and listing a report. The fixture opens a fresh hive in a temporary
 * directory and a key at MainKeyPath, so each test writes slot values under valueName and reads
 * them back through the functions under test. Width measurement is passed in as a callable, so
 * tests can fix each character's width and count how often it is called.
 */
#include "TempDir.h"
#include "editor/TaskTable.h"
#include "language/Catalogue.h"
#include "store/Hive.h"
#include "store/RegKey.h"
#include "store/Slots.h"
#include "store/ValueNames.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

using namespace plumtick;

namespace {

// Ten pixels per character (not per byte), so " ..." is 40 wide and a width
// of 680 lets 72 characters through whole.
int tenPerCharacter(std::string_view text)
{
    // Bytes of the form 10xxxxxx are UTF-8 continuation bytes and are skipped, so "ż" (two bytes)
    // and "€" (three bytes) each count once, giving 10 pixels.
    int characters = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++characters;
    return 10 * characters;
}

std::string repeat(std::string_view piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

class TaskTableRulesTest : public ::testing::Test {
protected:
    // A time and a message together arm the slot; a message without a time leaves it disarmed, as
    // slot 4 shows below.
    void arm(int slot, std::string_view message)
    {
        key.writeText(valueName(stem::Time, slot), "23:00:00");
        key.writeText(valueName(stem::Message, slot), message);
    }

    // Tests that need no particular language pass a default Catalogue{} instead.
    Catalogue inLanguage(Language language) const
    {
        Catalogue catalogue;
        catalogue.setLanguage(language);
        return catalogue;
    }

    // Members are built in declaration order, so the directory exists before the hive opens its
    // file there, and the hive exists before the key is opened from it.
    test::TempDir dir;
    std::shared_ptr<Hive> hive = Hive::open(dir / "registry.db");
    RegKey key = hive->openKey(std::string(MainKeyPath));
};

TEST(FitToWidthTest, ShortensOnlyTextsWiderThanTheLimit)
{
    struct Case {
        std::string text;
        std::string fitted;
    };
    // Traced for the euro case: 71 + 3 = 74 characters are 740 pixels, over 720, so the kept
    // prefix is 71 a's and one € (72 characters), never a byte cut from a €.
    const Case cases[] = {
        {"", ""},
        {"Kupić chleb", "Kupić chleb"},
        // The limit is 680 + 40: 72 characters are exactly at it.
        {repeat("a", 72), repeat("a", 72)},
        {repeat("a", 73), repeat("a", 72) + " ..."},
        {repeat("a", 500), repeat("a", 72) + " ..."},
        // Characters of several bytes are never split.
        {repeat("ż", 73), repeat("ż", 72) + " ..."},
        {repeat("a", 71) + "€€€", repeat("a", 71) + "€ ..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitToWidth(c.text, 680, tenPerCharacter), c.fitted) << c.text;
}

TEST(FitToWidthTest, PrefixEndsWithTheCharacterThatReachesTheLimit)
{
    // "W" is wide: the prefix stops as soon as it reaches the limit of 100 + 4.
    const auto measure = [](std::string_view text) {
        int width = 0;
        for (const char c : text)
            width += c == 'W' ? 30 : c == ' ' || c == '.' ? 1 : 10;
        return width;
    };
    // With this measure " ..." is 4 pixels. Eight a's give 80 and the W brings it to 110, which
    // passes 104, so the W is the last character kept. In the second call ten a's give 100 and the
    // W brings it to 130.
    EXPECT_EQ(fitToWidth("aaaaaaaaWaaaa", 100, measure), "aaaaaaaaW ...");
    EXPECT_EQ(fitToWidth("aaaaaaaaaaWaa", 100, measure), "aaaaaaaaaaW ...");
}

// A long text of narrow characters (one pixel each here) is cut after a few
// dozen measurements, not one per character.
TEST(FitToWidthTest, LongTextOfNarrowCharactersTakesFewMeasurements)
{
    int measurements = 0;
    const auto onePerCharacter = [&](std::string_view text) {
        ++measurements;
        return tenPerCharacter(text) / 10;
    };
    // The soft hyphen and the euro are two- and three-byte characters, each measured as one pixel.
    // So 684 of them fill the limit exactly. Twenty measurements for 20000 characters rule out
    // measuring the prefixes one after another.
    for (const std::string_view piece : {"a", "\u00AD", "\u20AC"}) {
        measurements = 0;
        // The limit is 680 + 4 pixels.
        EXPECT_EQ(fitToWidth(repeat(piece, 20000), 680, onePerCharacter),
                  repeat(piece, 684) + " ...");
        EXPECT_LE(measurements, 20) << piece;
    }
}

TEST(FitToWidthTest, FailedMeasurementGivesTheProblemText)
{
    // The thrown exception does not leave fitToWidth; the call returns this fixed problem text.
    const auto failing = [](std::string_view) -> int { throw std::runtime_error("no canvas"); };
    EXPECT_EQ(fitToWidth("Kupić chleb", 680, failing), "Problem \\ nazwa \\!");
}

TEST_F(TaskTableRulesTest, TaskTextFollowsMessageThenShutdownThenProgram)
{
    struct Case {
        const char* what;
        std::optional<bool> shutdown; // the stored flag, when there is one
        const char* program;
        Language language;
        std::string text;
    };
    // A program path wins over the shutdown flag, and a true shutdown flag wins over the message.
    // A stored false flag falls back to the message. The program is shown by its file name without
    // directory or extension, for both backslash and slash paths.
    const Case cases[] = {
        {"message", std::nullopt, nullptr, Language::Polish, "Dentysta"},
        {"message, English", std::nullopt, nullptr, Language::English, "Dentysta"},
        {"shutdown stored false", false, nullptr, Language::Polish, "Dentysta"},
        {"shutdown", true, nullptr, Language::Polish, "Wyłącz komputer."},
        {"shutdown, English", true, nullptr, Language::English, "Shutting off your computer !"},
        {"program", false, "C:\\Windows\\notepad.exe", Language::Polish, "Uruchom notepad"},
        {"program, English", false, "/usr/bin/gedit", Language::English, "Run gedit"},
        {"shutdown and program", true, "/usr/bin/gedit", Language::Polish, "Uruchom gedit"},
    };
    for (const auto& c : cases) {
        // Slot 3 is reset on every pass so a flag or program from the previous case cannot leak
        // into the next.
        arm(3, "Dentysta");
        key.deleteValue(valueName(stem::Shutdown, 3));
        key.deleteValue(valueName(stem::Program, 3));
        if (c.shutdown)
            key.writeFlag(valueName(stem::Shutdown, 3), *c.shutdown);
        if (c.program)
            key.writeText(valueName(stem::Program, 3), c.program);
        EXPECT_EQ(taskText(key, 3, inLanguage(c.language)), c.text) << c.what;
    }
}

TEST_F(TaskTableRulesTest, OnlyArmedSlotsHaveRows)
{
    arm(3, "Dentysta");
    arm(10, repeat("a", 100));
    // Slot 4 has a message but no time, and slot 5 has nothing, so neither gets a row.
    key.writeText(valueName(stem::Message, 4), "disarmed");

    const auto third = taskRow(key, 3, Catalogue{}, tenPerCharacter);
    ASSERT_TRUE(third);
    // Both columns start with a space. The 100-character message is cut to the same 72 characters
    // plus " ..." that fitToWidth gives at width 680.
    EXPECT_EQ(third->number, " 3");
    EXPECT_EQ(third->task, " Dentysta");
    const auto tenth = taskRow(key, 10, Catalogue{}, tenPerCharacter);
    ASSERT_TRUE(tenth);
    EXPECT_EQ(tenth->number, " 10");
    EXPECT_EQ(tenth->task, " " + repeat("a", 72) + " ...");
    EXPECT_FALSE(taskRow(key, 4, Catalogue{}, tenPerCharacter));
    EXPECT_FALSE(taskRow(key, 5, Catalogue{}, tenPerCharacter));
}

// A row is spoken whole: the task on one line, its time in the clock in
// force and how often it comes, in the language in force.
TEST_F(TaskTableRulesTest, SpokenRowSaysTheTaskItsTimeAndRepetition)
{
    struct Case {
        const char* what;
        const char* message;
        const char* time;
        std::optional<int> mode;
        std::vector<std::string_view> days;
        Language language;
        ClockFormat clock;
        std::string spoken;
    };
    // Mode 1 reads as once, 2 as every day, and 3 lists the days whose flags are set. Without a
    // mode only the task and time are spoken. A time that does not parse is spoken as stored. CRLF
    // breaks become single spaces, and a trailing break leaves nothing behind.
    const Case cases[] = {
        {"once",
         "Basen",
         "07:15:00",
         1,
         {},
         Language::Polish,
         ClockFormat::Hours24,
         "Basen, 07:15, jednorazowo"},
        {"every day, English",
         "Basen",
         "07:15:00",
         2,
         {},
         Language::English,
         ClockFormat::Hours24,
         "Basen, 07:15, every day"},
        {"weekdays",
         "Basen",
         "18:30:00",
         3,
         {stem::Monday, stem::Wednesday},
         Language::Polish,
         ClockFormat::Hours24,
         "Basen, 18:30, dni: poniedziałek, środa"},
        {"weekdays, English",
         "Basen",
         "18:30:00",
         3,
         {stem::Sunday},
         Language::English,
         ClockFormat::Hours24,
         "Basen, 18:30, days: Sunday"},
        {"12-hour clock, afternoon",
         "Basen",
         "18:30:00",
         2,
         {},
         Language::English,
         ClockFormat::Hours12,
         "Basen, 06:30 p.m., every day"},
        {"12-hour clock, morning",
         "Basen",
         "07:15:00",
         2,
         {},
         Language::English,
         ClockFormat::Hours12,
         "Basen, 07:15 a.m., every day"},
        {"line breaks",
         "Zadzwonić\r\ndo banku\r\n",
         "09:00:00",
         1,
         {},
         Language::Polish,
         ClockFormat::Hours24,
         "Zadzwonić do banku, 09:00, jednorazowo"},
        {"no mode stored",
         "Basen",
         "09:00:00",
         std::nullopt,
         {},
         Language::Polish,
         ClockFormat::Hours24,
         "Basen, 09:00"},
        {"damaged time",
         "Basen",
         "9:0",
         1,
         {},
         Language::Polish,
         ClockFormat::Hours24,
         "Basen, 9:0, jednorazowo"},
    };
    for (const auto& c : cases) {
        // Every slot value is cleared so that mode and day flags from earlier cases do not carry
        // over.
        for (const auto stemName : SlotStems)
            key.deleteValue(valueName(stemName, 4));
        key.writeText(valueName(stem::Time, 4), c.time);
        key.writeText(valueName(stem::Message, 4), c.message);
        if (c.mode)
            key.writeNumber(valueName(stem::Mode, 4), *c.mode);
        for (const auto d : c.days)
            key.writeFlag(valueName(d, 4), true);
        Catalogue catalogue = inLanguage(c.language);
        catalogue.setClockFormat(c.clock);
        EXPECT_EQ(spokenTask(key, 4, catalogue), c.spoken) << c.what;
        // The row's spoken field must match what spokenTask gives on its own.
        const auto row = taskRow(key, 4, catalogue, tenPerCharacter);
        ASSERT_TRUE(row) << c.what;
        EXPECT_EQ(row->spoken, c.spoken) << c.what;
    }
}

TEST(RowSlotTest, ReadsTheLeadingNumberOfColumnZero)
{
    // The number is read after the leading space that taskRow puts in the number column, and an
    // empty cell has no slot.
    EXPECT_EQ(rowSlot(" 3"), 3);
    EXPECT_EQ(rowSlot(" 10"), 10);
    EXPECT_EQ(rowSlot(""), std::nullopt);
}

TEST_F(TaskTableRulesTest, ReportListsEverySlotWithAMessage)
{
    key.writeText(valueName(stem::Message, 2), "Kupić chleb"); // not armed
    arm(5, "Zadzwonić\r\ndo banku\r\n");
    arm(7, "");                                        // empty message
    key.writeFlag(valueName(stem::Shutdown, 8), true); // shutdown only
    key.writeText(valueName(stem::Time, 8), "23:00:00");

    // The report starts with two empty lines. Each slot with a non-empty message then gets a
    // heading, its message split at CRLF, and an empty line. The trailing CRLF adds no line. Slot
    // 2 is listed though it is not armed, while slot 7's empty message and slot 8's shutdown flag
    // are left out.
    const std::vector<std::string> polish{
        "", "", "Zadanie nr 2:", "Kupić chleb", "", "Zadanie nr 5:", "Zadzwonić", "do banku", ""};
    EXPECT_EQ(taskReportLines(key, inLanguage(Language::Polish)), polish);
    const auto english = taskReportLines(key, inLanguage(Language::English));
    // Only the headings change with the language; the layout and line count stay the same.
    ASSERT_EQ(english.size(), polish.size());
    EXPECT_EQ(english[2], "Task no. 2:");
    EXPECT_EQ(english[5], "Task no. 5:");
}

TEST_F(TaskTableRulesTest, ReportIsEmptyWithoutMessages)
{
    key.writeFlag(valueName(stem::Shutdown, 1), true);
    key.writeText(valueName(stem::Time, 1), "23:00:00");
    key.writeText(valueName(stem::Program, 2), "/usr/bin/gedit");
    key.writeText(valueName(stem::Time, 2), "23:00:00");
    // A shutdown flag or a program without a message adds nothing, and then not even the leading
    // empty lines appear.
    EXPECT_TRUE(taskReportLines(key, Catalogue{}).empty());
}

} // namespace
