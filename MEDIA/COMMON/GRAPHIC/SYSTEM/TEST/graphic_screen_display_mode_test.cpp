/*
 * Checks how GRAPHIC_SCREEN picks and applies a display mode, without touching a real display. The
 * fixture installs two functions as the display mode source: one reads modes from ModeList, the
 * other records each application and answers with the next scripted result. A test fills the list
 * and the results, calls ChangeDisplayMode, then reads from Applications which mode, fields and
 * text each step used. The scripts and records are globals because the source consists of plain
 * functions.
 */
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace
{
// The given display: its modes, the results its applications answer in turn (done once they are
// used up), and what was applied.
std::vector<HOST_DISPLAY_MODE> ModeList;
std::deque<INT32> ApplyResults;
INT32 LastIndexRead = -1;

struct APPLICATION
{
    // Tells which list entry served as the template, even when its size and depth were overwritten
    // afterwards.
    INT32 IndexRead; // the mode read last before the application; -1 for the reset
    UINT32 Fields;
    HOST_DISPLAY_MODE Mode;
    // A copy, because each further attempt formats a new text over the last one.
    std::string Text; // the text formatted before the application
};
std::vector<APPLICATION> Applications;

bool GetGivenMode(INT32 index, HOST_DISPLAY_MODE &mode)
{
    // The false return marks the end of the modes; LastIndexRead then keeps the last index that
    // was really read.
    if (index < 0 || index >= INT32(ModeList.size()))
        return false;
    mode = ModeList[size_t(index)];
    LastIndexRead = index;
    return true;
}

INT32 ApplyGivenMode(const HOST_DISPLAY_MODE *mode, UINT32 fields)
{
    // A null mode is the reset to the desktop mode: there is nothing to copy, so an empty mode and
    // index -1 are recorded.
    Applications.push_back({mode != nullptr ? LastIndexRead : -1, fields,
                            mode != nullptr ? *mode : HOST_DISPLAY_MODE{},
                            GRAPHIC_SCREEN::GetDisplayModeChangeText()});
    // A test need only script the results that matter; the applications after them succeed.
    if (ApplyResults.empty())
        return HOST_DISPLAY_CHANGE_DONE;
    const INT32 result = ApplyResults.front();
    ApplyResults.pop_front();
    return result;
}

class GRAPHIC_SCREEN_DISPLAY_MODE : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The call hands back the source it replaces, which TearDown installs again. ModeList is
        // not cleared here, so a test has to set it before it changes the mode.
        SavedSource = GRAPHIC_SCREEN::SetDisplayModeSource({&GetGivenMode, &ApplyGivenMode});
        Applications.clear();
        ApplyResults.clear();
        LastIndexRead = -1;
    }
    void TearDown() override { GRAPHIC_SCREEN::SetDisplayModeSource(SavedSource); }

    GRAPHIC_DISPLAY_MODE_SOURCE SavedSource = {};
};

// The union of the two below: 0x40000 + 0x180000 = 0x1C0000.
constexpr UINT32 ALL_FIELDS = 0x1C0000;
constexpr UINT32 DEPTH_FIELD = 0x40000;
constexpr UINT32 SIZE_FIELDS = 0x180000;
} // namespace

TEST_F(GRAPHIC_SCREEN_DISPLAY_MODE, ChoosesTheExactModeOfHighestRefreshUpTo100Hz)
{
    // Index 4 matches but exceeds 100 Hz, and index 5 has 100 Hz at the wrong depth. Index 7, at
    // exactly 100 Hz, beats the 85 Hz of index 2, so the limit is inclusive.
    ModeList = {{1024, 768, 32, 60},  {800, 600, 32, 85},   {1024, 768, 32, 85}, {1024, 768, 32, 85},
                {1024, 768, 32, 120}, {1024, 768, 16, 100}, {1024, 768, 32, 75}, {1024, 768, 32, 100}};
    EXPECT_TRUE(GRAPHIC_SCREEN::ChangeDisplayMode(1024, 768, 32));
    ASSERT_EQ(Applications.size(), 1u);
    EXPECT_EQ(Applications[0].IndexRead, 7);
    EXPECT_EQ(Applications[0].Fields, ALL_FIELDS);
    EXPECT_EQ(Applications[0].Mode.RefreshRate, 100);

    // Of two equal rates the first is kept.
    ModeList.pop_back();
    Applications.clear();
    EXPECT_TRUE(GRAPHIC_SCREEN::ChangeDisplayMode(1024, 768, 32));
    ASSERT_EQ(Applications.size(), 1u);
    EXPECT_EQ(Applications[0].IndexRead, 2);
}

TEST_F(GRAPHIC_SCREEN_DISPLAY_MODE, WithoutMatchTriesThreeTimesOnModeZero)
{
    // The last two modes have the right size and depth but run at 144 and 101 Hz, so neither
    // counts as a match.
    ModeList = {{1280, 1024, 32, 120}, {1024, 768, 32, 144}, {1024, 768, 32, 101}};
    // The failure of the first attempt leads to the separate switches, depth before size; both
    // have to succeed for the change to succeed.
    ApplyResults = {HOST_DISPLAY_CHANGE_FAILED, HOST_DISPLAY_CHANGE_DONE, HOST_DISPLAY_CHANGE_DONE};
    EXPECT_TRUE(GRAPHIC_SCREEN::ChangeDisplayMode(1024, 768, 32));
    ASSERT_EQ(Applications.size(), 3u);
    const UINT32 fields[] = {ALL_FIELDS, DEPTH_FIELD, SIZE_FIELDS};
    const char *texts[] = {"Trying 1024x768x32-bit color (Win95 Hack)\n",
                           "Trying 1024x768x32-bit color (Separate BPP switch)\n",
                           "Trying 1024x768x32-bit color (Separate resolution switch)\n"};
    for (size_t index = 0; index < 3; ++index)
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(Applications[index].IndexRead, 0);
        EXPECT_EQ(Applications[index].Fields, fields[index]);
        EXPECT_EQ(Applications[index].Text, texts[index]);
        EXPECT_EQ(Applications[index].Mode.Width, 1024);
        EXPECT_EQ(Applications[index].Mode.Height, 768);
        EXPECT_EQ(Applications[index].Mode.BitsPerPixel, 32);
        EXPECT_EQ(Applications[index].Mode.RefreshRate, 120) << "the rest comes from mode 0";
    }

    // The no-match text is formatted before the attempts.
    Applications.clear();
    ModeList = {{640, 480, 16, 60}};
    ApplyResults = {HOST_DISPLAY_CHANGE_FAILED, HOST_DISPLAY_CHANGE_FAILED};
    EXPECT_FALSE(GRAPHIC_SCREEN::ChangeDisplayMode(1024, 768, 32));
    // The failed depth switch ends the sequence, so the size switch is not tried.
    ASSERT_EQ(Applications.size(), 2u);
    EXPECT_EQ(Applications[1].Text, "Trying 1024x768x32-bit color (Separate BPP switch)\n");

    // A matching mode that fails is the template of the attempts.
    Applications.clear();
    ModeList = {{640, 480, 16, 60}, {800, 600, 16, 72}};
    ApplyResults = {HOST_DISPLAY_CHANGE_FAILED, HOST_DISPLAY_CHANGE_DONE};
    EXPECT_TRUE(GRAPHIC_SCREEN::ChangeDisplayMode(800, 600, 16));
    // The first application is the matching mode itself, the second the attempt with all fields,
    // which succeeds and ends the sequence.
    ASSERT_EQ(Applications.size(), 2u);
    EXPECT_EQ(Applications[1].Fields, ALL_FIELDS);
    EXPECT_EQ(Applications[1].Mode.RefreshRate, 72);
}

TEST_F(GRAPHIC_SCREEN_DISPLAY_MODE, FailuresFormatTheTextOfTheirResult)
{
    // A display without modes still gets the attempts.
    ModeList.clear();
    ApplyResults = {HOST_DISPLAY_CHANGE_FAILED, HOST_DISPLAY_CHANGE_FAILED};
    EXPECT_FALSE(GRAPHIC_SCREEN::ChangeDisplayMode(320, 200, 8));
    ASSERT_EQ(Applications.size(), 2u);
    EXPECT_EQ(Applications[0].Text, "Trying 320x200x8-bit color (Win95 Hack)\n");

    ModeList = {{640, 480, 16, 60}};
    struct FAILURE_CASE
    {
        std::deque<INT32> Results;
        size_t ApplicationCount;
        const char *Text;
    };
    // The first -1 sends each case on to the depth switch. The result of the last failed attempt
    // picks the text: {-1, 1} gives the restart text, and -5, which has no text of its own, the
    // unknown reason.
    const FAILURE_CASE cases[] = {
        {{-1, 1}, 2, "You must change your video mode to 1024x768x32-bit color and then restart\n"},
        {{-1, HOST_DISPLAY_CHANGE_BAD_MODE}, 2, "The video mode 1024x768x32-bit color is not supported\n"},
        {{-1, HOST_DISPLAY_CHANGE_FAILED}, 2, "Hardware failed to change to 1024x768x32-bit color\n"},
        {{-1, -5}, 2, "Failed to change to 1024x768x32-bit color - unknown reason\n"},
        // The third attempt fails: the display goes back to its desktop mode first.
        {{-1, 0, HOST_DISPLAY_CHANGE_BAD_MODE}, 4, "The video mode 1024x768x32-bit color is not supported\n"},
    };
    for (const FAILURE_CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Text);
        Applications.clear();
        ApplyResults = test_case.Results;
        EXPECT_FALSE(GRAPHIC_SCREEN::ChangeDisplayMode(1024, 768, 32));
        ASSERT_EQ(Applications.size(), test_case.ApplicationCount);
        EXPECT_EQ(GRAPHIC_SCREEN::GetDisplayModeChangeText(), std::string(test_case.Text));
    }
    // Relies on the case with four applications being the last in the table; its reset is not
    // scripted and so succeeds.
    EXPECT_EQ(Applications.back().IndexRead, -1) << "the last application resets the display";
    EXPECT_EQ(Applications.back().Fields, 0u);
}
