#include "editor/LoadedSlot.h"

#include "FakeClock.h"
#include "TempDir.h"
#include "editor/SlotEditor.h"
#include "language/Catalogue.h"
#include "store/DateRules.h"
#include "store/Hive.h"
#include "store/RegKey.h"
#include "store/RegistryError.h"
#include "store/Slots.h"
#include "store/Transaction.h"
#include "store/ValueNames.h"

#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace plumtick;

namespace {

// Dropping unsaved changes of a slot: after edits and a save that was refused
// half-way, the slot is put back exactly as it was stored when it was taken
// up, unless others changed it meanwhile.
class LoadedSlotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Slot 3: an armed every-day reminder that has fired today and been
        // postponed, with some weekday flags, one of them stored as text by hand.
        key.writeText(valueName(stem::Time, 3), "18:30:00");
        key.writeText(valueName(stem::StartDate, 3), "12/10/26");
        key.writeText(valueName(stem::FiredDate, 3), "12/14/26");
        key.writeText(valueName(stem::RepeatTime, 3), "18:40:00");
        key.writeText(valueName(stem::Message, 3), "Basen\r\nręcznik");
        key.writeNumber(valueName(stem::Mode, 3), 2);
        key.writeFlag(valueName(stem::Monday, 3), true);
        key.writeFlag(valueName(stem::Tuesday, 3), false);
        key.writeText(valueName(stem::Sunday, 3), "1");
        // Slot 5 shuts the computer down; it must not be touched.
        key.writeText(valueName(stem::Time, 5), "22:00:00");
        key.writeFlag(valueName(stem::Shutdown, 5), true);
    }

    // Every stored value of the hive, with its type, one per line.
    std::string dump() const
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2((dir / "registry.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        std::string text;
        sqlite3_exec(
            db, "SELECT key, name, type, quote(data) FROM reg_value ORDER BY key, name",
            [](void* out, int columns, char** values, char**) {
                for (int i = 0; i < columns; ++i)
                    *static_cast<std::string*>(out) +=
                        std::string(values[i] ? values[i] : "") + "|";
                *static_cast<std::string*>(out) += "\n";
                return 0;
            },
            &text, nullptr);
        sqlite3_close(db);
        return text;
    }

    void refuseWritesOf(const std::string& valueName) const
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2((dir / "registry.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        const std::string sql =
            "CREATE TRIGGER refuse BEFORE INSERT ON reg_value WHEN NEW.name = '" + valueName +
            "' BEGIN SELECT RAISE(ABORT, 'refused'); END;";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    // The edit begins: the slot is taken up and loses its time.
    LoadedSlot beginEdit()
    {
        LoadedSlot loaded = LoadedSlot::read(key, 3);
        loaded.disarm(key);
        EXPECT_FALSE(key.exists(valueName(stem::Time, 3)));
        return loaded;
    }

    // A save that is refused over the program after the start date, fired
    // date, repeat time and shutdown flag were already written, as the
    // editor makes it.
    void failToSave(LoadedSlot& loaded)
    {
        const bool asLeft = loaded.isAsLeft(key);
        SlotFields fields;
        fields.hour = "19";
        fields.minute = "00";
        fields.startDate = "12/15/26";
        fields.mode = Mode::Weekdays;
        fields.message = "Basen";
        fields.program = "/usr/bin/xterm";
        const SaveOutcome outcome = saveSlot(key, 3, fields, dates, catalogue);
        ASSERT_FALSE(outcome.saved);
        if (asLeft)
            loaded.takeAsLeft(key);
        ASSERT_FALSE(key.exists(valueName(stem::Time, 3)));
        ASSERT_EQ(key.readText(valueName(stem::StartDate, 3)), "12/15/26");
        ASSERT_FALSE(key.exists(valueName(stem::FiredDate, 3)));
        ASSERT_TRUE(key.exists(valueName(stem::Shutdown, 3)));
    }

    test::TempDir dir;
    std::shared_ptr<Hive> hive = Hive::open(dir / "registry.db");
    RegKey key = hive->openKey(std::string(MainKeyPath));
    test::FakeClock clock;
    DateRules dates{clock};
    Catalogue catalogue;
};

TEST_F(LoadedSlotTest, PutsBackEveryValueAndTypeTheEditChangedAndRemovesWhatItAdded)
{
    const std::string before = dump();
    LoadedSlot loaded = beginEdit();
    failToSave(loaded);

    EXPECT_TRUE(loaded.putBack(key));

    EXPECT_EQ(dump(), before);
    EXPECT_EQ(key.readText(valueName(stem::Sunday, 3)), "1");
    EXPECT_FALSE(key.exists(valueName(stem::Shutdown, 3)));
}

TEST_F(LoadedSlotTest, ASlotThatWasNotArmedStaysDisarmedAndEmptyOneStaysEmpty)
{
    markChanged(key, 3);
    const std::string before = dump();
    const LoadedSlot disarmed = LoadedSlot::read(key, 3);
    const LoadedSlot empty = LoadedSlot::read(key, 7);

    EXPECT_TRUE(disarmed.putBack(key));
    EXPECT_TRUE(empty.putBack(key));

    EXPECT_EQ(dump(), before);
}

// What others write to the slot while it is edited wins over dropping the
// edit; the note's marks of the same reminder stay beside the time given back.
TEST_F(LoadedSlotTest, WhatOthersWroteDuringTheEditWins)
{
    const auto another = [](RegKey& k, const char* time, const char* message) {
        Transaction change(k);
        clearSlotValues(k, 3);
        k.writeText(valueName(stem::Time, 3), time);
        k.writeText(valueName(stem::StartDate, 3), "12/16/26");
        k.writeText(valueName(stem::Message, 3), message);
        k.writeNumber(valueName(stem::Mode, 3), 1);
    };
    const struct {
        const char* name;
        std::function<void(RegKey&)> meanwhile;
        bool anotherKey;  // the user typed on after it
        bool putBack;     // the edit was undone
        const char* time; // the slot's time afterwards; nothing: none
        std::vector<std::pair<std::string_view, const char*>> expected; // other values
    } cases[] = {
        {"the note closed",
         [](RegKey& k) { deleteSlotValues(k, 3); },
         false,
         false,
         nullptr,
         {{stem::StartDate, nullptr}, {stem::Message, nullptr}, {stem::Mode, nullptr}}},
        {"the note put off",
         [](RegKey& k) {
             k.deleteValue(valueName(stem::FiredDate, 3));
             k.writeText(valueName(stem::RepeatTime, 3), "19:15:00");
         },
         true,
         true,
         "18:30:00",
         {{stem::RepeatTime, "19:15:00"}, {stem::FiredDate, nullptr}}},
        {"Jutro",
         [](RegKey& k) {
             k.deleteValue(valueName(stem::RepeatTime, 3));
             k.writeText(valueName(stem::FiredDate, 3), "12/14/26");
         },
         false,
         true,
         "18:30:00",
         {{stem::RepeatTime, nullptr}, {stem::FiredDate, "12/14/26"}}},
        {"the command line",
         [&](RegKey& k) { another(k, "07:00:00", "Pociąg"); },
         false,
         false,
         "07:00:00",
         {{stem::Message, "Pociąg"}, {stem::FiredDate, nullptr}}},
        {"the command line, then another key",
         [&](RegKey& k) { another(k, "07:00:00", "Pociąg"); },
         true,
         true,
         "07:00:00",
         {{stem::Message, "Pociąg"}, {stem::StartDate, "12/16/26"}}},
        {"an import without a time",
         [](RegKey& k) {
             deleteSlotValues(k, 3);
             k.writeText(valueName(stem::StartDate, 3), "12/16/26");
             k.writeText(valueName(stem::Message, 3), "Import");
         },
         true,
         false,
         nullptr,
         {{stem::Message, "Import"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        LoadedSlot loaded = beginEdit();
        c.meanwhile(key);
        if (c.anotherKey)
            loaded.disarm(key);
        if (c.anotherKey && std::string_view(c.name).starts_with("the command line")) {
            EXPECT_FALSE(key.exists(valueName(stem::Time, 3)));
        }

        EXPECT_EQ(loaded.putBack(key), c.putBack);

        const auto time = valueName(stem::Time, 3);
        if (c.time)
            EXPECT_EQ(key.readText(time), c.time);
        else
            EXPECT_FALSE(key.exists(time));
        for (const auto& [stemName, value] : c.expected) {
            const auto name = valueName(stemName, 3);
            if (value)
                EXPECT_EQ(key.readText(name), value) << name;
            else
                EXPECT_FALSE(key.exists(name)) << name;
        }
        deleteSlotValues(key, 3);
    }
}

TEST_F(LoadedSlotTest, AFailedWriteLeavesTheSlotAsItWasBeforePuttingBack)
{
    LoadedSlot loaded = beginEdit();
    failToSave(loaded);
    const std::string edited = dump();
    refuseWritesOf(valueName(stem::Time, 3));

    EXPECT_THROW(loaded.putBack(key), RegistryError);

    EXPECT_EQ(dump(), edited);
}

} // namespace
