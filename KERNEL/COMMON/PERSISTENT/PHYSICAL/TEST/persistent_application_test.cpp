/*
 * Tests the stored window handle and the two focus flags, lost and regained. Three small functions
 * play the events, and a table runs them in turn. The flags are global, so each row starts from
 * what the row before it left.
 */
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_application_pc_xbox.h"

#include <gtest/gtest.h>

namespace
{
// What the screen does with the flags: the window procedure on a loss and a gain of the
// focus from another window, the message loop after each frame it ran.
void LoseFocus()
{
    SetApplicationFocusLost(true);
}

void GainFocus()
{
    // Without this check the first row, a gain with no loss before it, would set the regained
    // flag.
    if (IsApplicationFocusLost())
        SetApplicationFocusRegained(true);
}

void RunFrame()
{
    // Clears the lost flag as well, as the row with a frame while the focus is away shows.
    SetApplicationFocusRegained(false);
}

TEST(PersistentApplication, WindowHandleIsNullUntilTheScreenStoresIt)
{
    EXPECT_EQ(GetApplicationWindowHandle(), nullptr);
    int window = 0;
    SetApplicationWindowHandle(&window);
    EXPECT_EQ(GetApplicationWindowHandle(), &window);
    // The handle must not keep the address of a local that is about to go.
    SetApplicationWindowHandle(nullptr);
}

TEST(PersistentApplication, FocusFlagsFollowLossRegainAndFrames)
{
    struct STEP
    {
        const char *Name;
        void (*Event)();
        bool ItIsLost;
        bool ItIsRegained;
    };
    const STEP step_table[] = {
        {"gain without a loss", GainFocus, false, false},
        {"loss", LoseFocus, true, false},
        {"regain", GainFocus, false, true},
        {"second gain", GainFocus, false, true},
        {"frame after the regain", RunFrame, false, false},
        {"loss again", LoseFocus, true, false},
        {"frame while the focus is away", RunFrame, false, false},
        {"gain after that frame", GainFocus, false, false},
        {"loss, then regain", LoseFocus, true, false},
        {"regain again", GainFocus, false, true},
        {"loss before the frame", LoseFocus, true, true},
        {"frame", RunFrame, false, false},
    };
    for (const STEP &step : step_table)
    {
        step.Event();
        EXPECT_EQ(IsApplicationFocusLost(), step.ItIsLost) << step.Name;
        EXPECT_EQ(IsApplicationFocusRegained(), step.ItIsRegained) << step.Name;
    }
}
} // namespace
