/*
 * Checks the tactical advisor's event flags, kept as one row of 23 events for each of two players.
 * An event has occurred when its flag differs from its default, and event 22 is the only one whose
 * default is true. The advisor is a single shared instance, so the fixture removes it around a
 * test and GetInstance supplies a fresh one with default flags.
 */
#include "COMMON/INFORMATION/game_tactical_advisor_system.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/TEST/script_file_test_support.h"

#include <gtest/gtest.h>

namespace
{
// A fresh advisor for each test, released afterwards.
class GameTacticalAdvisorSystem : public testing::Test
{
protected:
    void SetUp() override { GAME_TACTICAL_ADVISOR_SYSTEM::RemoveInstance(); }
    void TearDown() override { GAME_TACTICAL_ADVISOR_SYSTEM::RemoveInstance(); }
};
} // namespace

TEST_F(GameTacticalAdvisorSystem, EventsOccurWhenTheirFlagLeavesItsDefault)
{
    GAME_TACTICAL_ADVISOR_SYSTEM &advisor = GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance();
    EXPECT_EQ(&GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance(), &advisor);
    EXPECT_STREQ(advisor.GetMetaType()->GetName().GetCharacters(), "GAME_TACTICAL_ADVISOR_SYSTEM");
    for (INT32 player = 0; player < 2; ++player)
        for (INT32 event = 0; event < 23; ++event)
        {
            // The flag and the occurrence are separate answers: event 22 starts with its flag set
            // and still has not occurred.
            EXPECT_EQ(advisor.GetEventFlag(event, player), event == 22) << event;
            EXPECT_FALSE(advisor.HasEventOccurred(event, player)) << event;
        }

    advisor.SetEventOccurred(9, 0);
    advisor.SetEventOccurred(22, 1);
    // Marking an event twice must not toggle the flag back to its default.
    advisor.SetEventOccurred(22, 1);
    EXPECT_TRUE(advisor.GetEventFlag(9, 0));
    EXPECT_TRUE(advisor.HasEventOccurred(9, 0));
    EXPECT_FALSE(advisor.HasEventOccurred(9, 1)) << "rows are per player";
    EXPECT_FALSE(advisor.GetEventFlag(22, 1)) << "event 22 clears its flag";
    EXPECT_TRUE(advisor.HasEventOccurred(22, 1));
    EXPECT_FALSE(advisor.HasEventOccurred(22, 0));

    // Restores the defaults for both players, which for event 22 means setting the flag again and
    // not clearing it.
    advisor.Reset();
    EXPECT_FALSE(advisor.HasEventOccurred(9, 0));
    EXPECT_TRUE(advisor.GetEventFlag(22, 1));
    EXPECT_FALSE(advisor.HasEventOccurred(22, 1));
}

TEST_F(GameTacticalAdvisorSystem, EventsAndPlayersOutsideTheRowsAreRefused)
{
    GAME_TACTICAL_ADVISOR_SYSTEM &advisor = GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance();
    TEST_DIAGNOSTICS diagnostics;
    // Events run from 0 to 22 and players from 0 to 1, so each call is just outside one of the
    // four borders.
    advisor.SetEventOccurred(23, 0);
    advisor.SetEventOccurred(-1, 1);
    advisor.SetEventOccurred(0, 2);
    advisor.SetEventOccurred(0, -1);
    EXPECT_FALSE(advisor.HasEventOccurred(23, 0));
    EXPECT_FALSE(advisor.GetEventFlag(0, 2));
    // Looks through both rows, in case a refused index landed on another event or player.
    for (INT32 player = 0; player < 2; ++player)
        for (INT32 event = 0; event < 23; ++event)
            EXPECT_FALSE(advisor.HasEventOccurred(event, player)) << event;
    const std::string aborts = diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Abort, "|");
    EXPECT_NE(aborts.find("can't validate event_index >= 0"), std::string::npos) << aborts;
    EXPECT_NE(aborts.find("can't validate player_index >= 0"), std::string::npos) << aborts;
}
