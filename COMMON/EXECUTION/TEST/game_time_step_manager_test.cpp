/*
 * Checks how a frame's time becomes the game's step: it is cut to 0.4 s, then multiplied by the
 * chosen speed if scaling is on, and is 0 while paused.
 */
#include "COMMON/EXECUTION/game_time_step_manager.h"

#include <gtest/gtest.h>

TEST(GameTimeStepManager, TheGameSpeedAppliesOnlyWhileScaledAndNothingRunsWhilePaused)
{
    struct CASE
    {
        const char *Name;
        REAL32 FrameStep;
        INT32 SpeedIndex;
        bool ItScales;
        bool ItIsPaused;
        // The cut comes before the scaling: 1.0 s becomes 0.4 and then 0.4 x 1.2 = 0.48, so a
        // scaled step can exceed 0.4.
        REAL32 GameStep;
    } cases[] = {{"fighting at speed 0", 0.04f, 0, true, false, 0.02f},
                 {"outside the fight", 0.04f, 0, false, false, 0.04f},
                 {"a long frame is cut", 1.0f, 3, false, false, 0.4f},
                 {"a long frame is cut, then scaled", 1.0f, 4, true, false, 0.48f},
                 {"speed 2", 0.04f, 2, true, false, 0.03f},
                 {"an index past the table keeps the speed", 0.1f, 9, true, false, 0.1f},
                 {"paused", 0.04f, 3, true, true, 0.0f}};
    for (const CASE &test : cases)
    {
        GAME_TIME_STEP_MANAGER manager;
        EXPECT_FLOAT_EQ(manager.Factor, 0.8f);
        manager.ItScales = test.ItScales;
        manager.ItIsPaused = test.ItIsPaused;
        EXPECT_FLOAT_EQ(
            manager.ComputeGameStep(PRIMITIVE_TIME(test.FrameStep), test.SpeedIndex).GetSecondCount(),
            test.GameStep)
            << test.Name;
        // The manager keeps the step it computed last, so later readers get the same value, 0
        // while paused included.
        EXPECT_FLOAT_EQ(manager.GetGameStep().GetSecondCount(), test.GameStep) << test.Name;
    }
}
