/*
 * Tests the slot helpers: how a value name is built from a stem and a slot number, and how
 * deleting one slot or all slots treats the fifteen values each slot holds. The fixture opens a
 * real hive in a temporary folder; fill writes every stem of a slot and count tells how many of
 * them are left.
 */
#include "store/Slots.h"

#include "TempDir.h"
#include "store/Hive.h"
#include "store/RegKey.h"
#include "store/ValueNames.h"

#include <gtest/gtest.h>

using namespace plumtick;

namespace {

// The fifteen value stems of one slot. fill and count walk all of them, so a full slot counts 15
// and an emptied one 0.
const std::string_view AllStems[] = {
    stem::Time,      stem::StartDate, stem::FiredDate,  stem::Message,  stem::Program,
    stem::Mode,      stem::Shutdown,  stem::RepeatTime, stem::Monday,   stem::Tuesday,
    stem::Wednesday, stem::Thursday,  stem::Friday,     stem::Saturday, stem::Sunday};

class SlotsTest : public ::testing::Test {
protected:
    void fill(int slot)
    {
        for (auto s : AllStems)
            key.writeText(valueName(s, slot), "x");
    }
    // Counts how many of the slot's fifteen values exist, whatever their data; each bool adds as 0
    // or 1.
    int count(int slot) const
    {
        int n = 0;
        for (auto s : AllStems)
            n += key.exists(valueName(s, slot));
        return n;
    }

    // Fields are built in order of declaration: the folder first, then the hive file inside it,
    // then the main key from that hive, so this order must stay.
    test::TempDir dir;
    std::shared_ptr<Hive> hive = Hive::open(dir / "registry.db");
    RegKey key = hive->openKey(std::string(MainKeyPath));
};

} // namespace

TEST(ValueNames, SlotNumberFollowsOneSpace)
{
    // The number comes after a single space with no padding, for one-digit and two-digit slots
    // alike.
    EXPECT_EQ(valueName(stem::Time, 3), "Godzina 3");
    EXPECT_EQ(valueName(stem::Time, 10), "Godzina 10");
    EXPECT_EQ(valueName(stem::Wednesday, 10), "Śr 10");
    EXPECT_EQ(valueName(stem::StartDate, 1), "Data rozp. 1");
}

TEST_F(SlotsTest, SlotDeletionRemovesAllFifteenValuesOfThatSlotOnly)
{
    fill(1);
    // Slot 10 is filled beside slot 1 because each name of slot 1 is a prefix of the same name in
    // slot 10, e.g. "Godzina 1" of "Godzina 10".
    fill(10);
    EXPECT_TRUE(isArmed(key, 1));
    deleteSlotValues(key, 1);
    EXPECT_EQ(count(1), 0);
    EXPECT_FALSE(isArmed(key, 1));
    EXPECT_EQ(count(10), 15) << "slot 10 must not be confused with slot 1";

    deleteSlotValues(key, 5); // empty: nothing happens
    EXPECT_EQ(count(10), 15);
}

TEST_F(SlotsTest, DeleteAllKeepsWeekdayFlagsAndRepeatTimes)
{
    // Every slot is filled before delete-all, so the count of 8 left in each slot shows exactly
    // which stems survive.
    for (int slot = 1; slot <= SlotCount; ++slot)
        fill(slot);
    // A value outside any slot, which deleteAllSlots must leave alone.
    key.writeText("Język", "kept");
    deleteAllSlots(key);
    for (int slot = 1; slot <= SlotCount; ++slot) {
        EXPECT_FALSE(isArmed(key, slot));
        EXPECT_EQ(count(slot), 8) << "seven weekday flags and the repeat time stay";
        EXPECT_TRUE(key.exists(valueName(stem::RepeatTime, slot)));
        EXPECT_TRUE(key.exists(valueName(stem::Sunday, slot)));
    }
    EXPECT_TRUE(key.exists("Język"));
}
