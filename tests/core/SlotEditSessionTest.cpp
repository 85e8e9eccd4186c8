#include "editor/SlotEditSession.h"

#include "FakeClock.h"
#include "TempDir.h"
#include "editor/SlotFields.h"
#include "language/Catalogue.h"
#include "store/DateRules.h"
#include "store/Hive.h"
#include "store/RegKey.h"
#include "store/ValueNames.h"

#include <gtest/gtest.h>

using namespace plumtick;

namespace {

// One edit of slot 3 as the editor makes it: loaded, changed on screen,
// then dropped or saved while another process may write to the slot.
class SlotEditSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        key.writeText(valueName(stem::Time, 3), "18:30:00");
        key.writeText(valueName(stem::StartDate, 3), "12/14/26");
        key.writeText(valueName(stem::Message, 3), "Basen");
        key.writeNumber(valueName(stem::Mode, 3), 2);
        session.loaded(key, 3);
    }

    SlotFields edited() const
    {
        SlotFields fields;
        fields.hour = "19";
        fields.minute = "00";
        fields.startDate = "12/15/26";
        fields.mode = Mode::EveryDay;
        fields.message = "Basen";
        return fields;
    }

    test::TempDir dir;
    std::shared_ptr<Hive> hive = Hive::open(dir / "registry.db");
    RegKey key = hive->openKey(std::string(MainKeyPath));
    test::FakeClock clock;
    DateRules dates{clock};
    Catalogue catalogue;
    SlotEditSession session;
};

// The slot cannot fire half edited; a dropped edit gives it its time back,
// also after several changes.
TEST_F(SlotEditSessionTest, aChangeDisarmsAndADroppedEditPutsTheSlotBack)
{
    session.changing(key, 3, false);
    EXPECT_FALSE(key.exists(valueName(stem::Time, 3)));
    session.changing(key, 3, true);
    session.drop(key);
    EXPECT_EQ(key.readText(valueName(stem::Time, 3)), "18:30:00");
    EXPECT_EQ(key.readText(valueName(stem::Message, 3)), "Basen");
}

// What another process wrote during the edit does not stay beside the
// saved edit: the slot is written whole, as the editor shows it.
TEST_F(SlotEditSessionTest, aSlotChangedElsewhereDuringTheEditIsSavedWhole)
{
    session.changing(key, 3, false);
    key.writeText(valueName(stem::Program, 3), "/usr/bin/xterm");
    EXPECT_TRUE(session.storeDiffers(key, 3));

    const SaveOutcome outcome = session.save(key, 3, edited(), dates, catalogue);
    ASSERT_TRUE(outcome.saved);
    EXPECT_EQ(key.readText(valueName(stem::Time, 3)), "19:00:00");
    EXPECT_FALSE(key.exists(valueName(stem::Program, 3)));
    EXPECT_FALSE(session.storeDiffers(key, 3));
}

} // namespace
