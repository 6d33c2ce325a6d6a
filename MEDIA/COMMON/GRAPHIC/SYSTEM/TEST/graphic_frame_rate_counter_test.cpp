/*
 * Feeds time steps in seconds to a frame rate counter and checks, through its text and the
 * captured log, when it refreshes and which figure it then shows.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_frame_rate_counter.h"

#include <gtest/gtest.h>

#include <string>

// At 50 frames a second the 51st frame passes 1000 ms: the figure is half of 50 plus half the
// former figure, refreshed every 51 frames.
TEST(GraphicFrameRateCounter, ASteadyRateIsSmoothedHalfAndHalfEvery51Frames)
{
    GRAPHIC_FRAME_RATE_COUNTER counter;
    EXPECT_TRUE(counter.IsEnabled());
    TEST_DIAGNOSTICS diagnostics;
    for (const char *expected : {"average 25.00 fps", "average 37.50 fps", "average 43.75 fps"})
    {
        const std::string before = counter.GetText().GetCharacters();
        for (INT32 frame = 0; frame < 50; ++frame)
            counter.UpdateWithTimeStep(0.02f);
        EXPECT_EQ(std::string(counter.GetText().GetCharacters()), before) << "not yet after 50 frames";
        counter.UpdateWithTimeStep(0.02f);
        EXPECT_STREQ(counter.GetText().GetCharacters(), expected);
    }
    // The stored figure is the smoothed one that the text shows: from 0 to 25, then 37.5, then 50
    // / 2 + 37.5 / 2 = 43.75.
    EXPECT_FLOAT_EQ(counter.GetLastFigure(), 43.75f);
}

TEST(GraphicFrameRateCounter, AFrameLongerThanASecondRefreshesAndLogsAtOnce)
{
    GRAPHIC_FRAME_RATE_COUNTER counter;
    TEST_DIAGNOSTICS diagnostics;
    counter.UpdateWithTimeStep(1.25f);
    // One frame in 1.25 s is 0.8 a second; half of it plus half of the starting 0 gives 0.40. The
    // log adds the unsmoothed 0.8 as its last figure.
    EXPECT_STREQ(counter.GetText().GetCharacters(), "average 0.40 fps");
    EXPECT_EQ(diagnostics.GetTexts(DIAGNOSTIC_KIND::Log),
              std::vector<std::string>{"average 0.40 fps, last 0.800000 fps\n"});
}

TEST(GraphicFrameRateCounter, ADisabledCounterCountsNothing)
{
    GRAPHIC_FRAME_RATE_COUNTER counter;
    counter.SetItIsEnabled(false);
    TEST_DIAGNOSTICS diagnostics;
    counter.UpdateWithTimeStep(2.0f);
    EXPECT_EQ(counter.GetText().GetCharacterCount(), 0);
    EXPECT_TRUE(diagnostics.GetTexts().empty());
    counter.SetItIsEnabled(true);
    // Had the 2 s step been gathered, this one would make 2.5 s and fill the text at once.
    counter.UpdateWithTimeStep(0.5f);
    EXPECT_EQ(counter.GetText().GetCharacterCount(), 0) << "the disabled step was not gathered";
}
