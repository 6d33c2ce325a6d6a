#include "COMMON/PRESENTATION/game_rolling_visual_cue.h"

#include <gtest/gtest.h>

namespace
{
using CUE = GAME_ROLLING_VISUAL_CUE;

// Sets the anticipation delay for the test's lifetime.
class GameRollingVisualCue : public testing::Test
{
protected:
    void SetUp() override
    {
        PreviousAnticipationDelay = CUE::AnticipationDelay;
        CUE::AnticipationDelay = 0.1f;
    }
    void TearDown() override { CUE::AnticipationDelay = PreviousAnticipationDelay; }

    CUE Cue;

private:
    REAL32 PreviousAnticipationDelay = 0.0f;
};
} // namespace

TEST_F(GameRollingVisualCue, ElementsQueueOneAfterAnotherAndOpenTheirWindowsInTurn)
{
    // The duel's prompts: 0.6 s windows (with the anticipation added) after 0.4 s pauses.
    Cue.AddElement(0.7f, 0.4f, 3, 0);
    Cue.AddElement(0.7f, 0.4f, 9, 0);
    const CUE::ELEMENT &first = Cue.GetElement(0);
    const CUE::ELEMENT &second = Cue.GetElement(1);
    EXPECT_FLOAT_EQ(first.OpeningTime, 0.4f);
    EXPECT_FLOAT_EQ(first.BestTime, 1.0f);
    EXPECT_FLOAT_EQ(second.OpeningTime, 1.5f);
    EXPECT_FLOAT_EQ(second.BestTime, 2.1f);
    EXPECT_TRUE(first.HasFlag(CUE::ACCEPTS_PRESS_BIT));

    struct STEP
    {
        REAL32 Step;
        bool ItIsOpen;
        bool ItHasArrived;
        REAL32 BestTime;
    };
    const STEP steps[] = {{0.3f, false, false, 0.7f}, {0.2f, true, false, 0.5f}, {0.6f, true, true, 0.0f}};
    for (const STEP &step : steps)
    {
        Cue.Update(step.Step);
        EXPECT_EQ(first.HasFlag(CUE::ACTIVE_WINDOW_BIT), step.ItIsOpen) << step.Step;
        EXPECT_EQ(first.HasFlag(CUE::ARRIVED_BIT), step.ItHasArrived) << step.Step;
        EXPECT_NEAR(first.BestTime, step.BestTime, 1e-5f) << step.Step;
    }
    EXPECT_FALSE(second.HasFlag(CUE::ACTIVE_WINDOW_BIT));
    EXPECT_NEAR(second.OpeningTime, 0.4f, 1e-5f) << "the second keeps moving";

    // An element queued later follows the last one's end, not the start of the strip.
    Cue.AddElement(0.7f, 0.4f, 1, 0);
    EXPECT_NEAR(Cue.GetElement(2).OpeningTime, 2.2f - 1.1f + 0.4f, 1e-5f);
}

TEST_F(GameRollingVisualCue, AnAnsweredElementLeavesWhenTheNextWindowIsClose)
{
    Cue.AddElement(0.7f, 0.4f, 3, 0);
    Cue.AddElement(0.7f, 0.4f, 9, 0);
    Cue.Update(0.9f);
    Cue.AddGhostForFirstElement(0.1f);
    EXPECT_TRUE(Cue.GetElement(0).HasFlag(CUE::ARRIVED_BIT)) << "answered, it stops";
    EXPECT_FALSE(Cue.IsNextElementClose(false));
    Cue.Update(0.25f);
    EXPECT_EQ(Cue.GetElementCount(), 2) << "the next window opens 0.25 s after the stop";
    Cue.Update(0.1f);
    ASSERT_EQ(Cue.GetElementCount(), 1);
    EXPECT_EQ(Cue.GetElement(0).Code, 9);

    // Unanswered, an arrived element stays for the forced test only.
    Cue.Clear();
    Cue.AddElement(0.7f, 0.4f, 3, 0);
    Cue.AddElement(0.7f, 0.4f, 9, 0);
    Cue.Update(1.35f);
    EXPECT_EQ(Cue.GetElementCount(), 2);
    EXPECT_FALSE(Cue.IsNextElementClose(false));
    EXPECT_TRUE(Cue.IsNextElementClose(true));
    EXPECT_FALSE(Cue.GetElement(0).HasFlag(CUE::GHOST_BIT));
}
