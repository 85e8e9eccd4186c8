#include "editor/LoadedSlot.h"

#include "FakeClock.h"
#include "TempDir.h"
#include "editor/SlotEditor.h"
#include "language/Catalogue.h"
#include "store/DateRules.h"
#include "store/Hive.h"
#include "store/RegistryError.h"
#include "store/ValueNames.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>

using namespace plumtick;

namespace {

// Dropping unsaved changes of a slot: after edits and a save that was refused
// half-way, the slot is put back exactly as it was stored when it was taken up.
class LoadedSlotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Slot 3: an armed every-day reminder that has fired today and been
        // postponed, with some weekday flags, one of them stored as text by hand.
        key.writeText(valueName(stem::Godzina, 3), "18:30:00");
        key.writeText(valueName(stem::DataRozp, 3), "12/10/26");
        key.writeText(valueName(stem::Data, 3), "12/14/26");
        key.writeText(valueName(stem::GodzinaPowt, 3), "18:40:00");
        key.writeText(valueName(stem::Wiadomosc, 3), "Basen\r\nręcznik");
        key.writeNumber(valueName(stem::Tryb, 3), 2);
        key.writeFlag(valueName(stem::Pn, 3), true);
        key.writeFlag(valueName(stem::Wt, 3), false);
        key.writeText(valueName(stem::Nd, 3), "1");
        // Slot 5 shuts the computer down; it must not be touched.
        key.writeText(valueName(stem::Godzina, 5), "22:00:00");
        key.writeFlag(valueName(stem::WylaczKomputer, 5), true);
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

    // What the user does before deciding not to keep it: changes the slot
    // (which disarms it), then tries a save that is refused over the program
    // after the start date, fired date, repeat time and shutdown flag were
    // already written.
    void editAndFailToSave()
    {
        markChanged(key, 3);
        SlotFields fields;
        fields.hour = "19";
        fields.minute = "00";
        fields.startDate = "12/15/26";
        fields.mode = Mode::Weekdays;
        fields.message = "Basen";
        fields.program = "/usr/bin/xterm";
        const SaveOutcome outcome = saveSlot(key, 3, fields, dates, catalogue);
        ASSERT_FALSE(outcome.saved);
        ASSERT_FALSE(key.exists(valueName(stem::Godzina, 3)));
        ASSERT_EQ(key.readText(valueName(stem::DataRozp, 3)), "12/15/26");
        ASSERT_FALSE(key.exists(valueName(stem::Data, 3)));
        ASSERT_TRUE(key.exists(valueName(stem::WylaczKomputer, 3)));
    }

    test::TempDir dir;
    std::shared_ptr<Hive> hive = Hive::open(dir / "registry.db");
    RegKey key = hive->openKey(std::string(MainKeyPath));
    test::FakeClock clock;
    DateRules dates{clock};
    Catalogue catalogue;
};

TEST_F(LoadedSlotTest, PutsBackEveryValueAndTypeAndRemovesWhatWasNotThere)
{
    const std::string before = dump();
    const LoadedSlot loaded = LoadedSlot::read(key, 3);
    editAndFailToSave();

    loaded.putBack(key);

    EXPECT_EQ(dump(), before);
    EXPECT_EQ(key.readText(valueName(stem::Nd, 3)), "1");
    EXPECT_FALSE(key.exists(valueName(stem::WylaczKomputer, 3)));
}

TEST_F(LoadedSlotTest, ASlotThatWasNotArmedStaysDisarmedAndEmptyOneStaysEmpty)
{
    markChanged(key, 3);
    const std::string before = dump();
    const LoadedSlot disarmed = LoadedSlot::read(key, 3);
    const LoadedSlot empty = LoadedSlot::read(key, 7);
    key.writeText(valueName(stem::Wiadomosc, 3), "inny");
    key.writeText(valueName(stem::DataRozp, 7), "12/20/26");
    key.writeFlag(valueName(stem::Pt, 7), true);

    disarmed.putBack(key);
    empty.putBack(key);

    EXPECT_EQ(dump(), before);
}

TEST_F(LoadedSlotTest, AFailedWriteLeavesTheSlotAsItWasBeforePuttingBack)
{
    const LoadedSlot loaded = LoadedSlot::read(key, 3);
    editAndFailToSave();
    const std::string edited = dump();
    refuseWritesOf(valueName(stem::Tryb, 3));

    EXPECT_THROW(loaded.putBack(key), RegistryError);

    EXPECT_EQ(dump(), edited);
}

} // namespace
