/*
 * Runs small Lua layout scripts through the turn-based HUD panel and checks what they leave
 * behind. The fixture writes the script, its include and a bare layout into a test folder and
 * mounts it; each test then loads the panel itself and asks for a screen by name. The script's
 * Note keeps a running list of the functions called and sets it as the next panel name, so one
 * string read back from the panel shows what ran and in which order. The mount and the static
 * frame extents, which outlive a test, are put back by the destructor.
 */
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "COMMON/PRESENTATION/game_turn_based_hud_panel.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// Shared screen pieces, included by the script.
const char HELPER_SCRIPT[] = R"(-- Records the calls in order and names them as the next screen.
function Note(panel, name)
    Calls = Calls .. name .. ","
    panel:SetNextPanelName(Calls)
end
)";

// A layout script of the test: each screen notes itself; the macro and the include must have
// been resolved for it to compile.
const char LAYOUT_SCRIPT[] = R"(#define GREETING_TEXT "FIRST_TIME_IN_DOJO"
#include "screen_helpers.lua"
Calls = ""

function Initialize(panel)
    Note(panel, "Initialize")
end

function MessageForNextPanel(panel)
    Note(panel, "next")
end

function MessageToRestartGame(panel)
    Note(panel, "restart")
end

function GREETING(panel)
    Calls = ""
    local frame = panel:GetFreeFramedPanel()
    frame:SetExtentAtIndex(17, 100, 300, 200, 350)
    frame:AddElementAtPlayerIndex(17, 0)
    local text = panel:GetFreeTextBox()
    text:SetCenterBottomPosition(150, 150)
    text:SetLabel(GREETING_TEXT)
    local arrow = panel:GetFreeArrow()
    arrow:SnapFramedPanelFromTextBox(frame, text)
    Note(panel, "GREETING")
end

function GREEDY(panel)
    Calls = ""
    local missing = ""
    for index = 1, 11 do
        if panel:GetFreeFramedPanel() == nil then missing = missing .. "frame" .. index end
    end
    for index = 1, 5 do
        if panel:GetFreeTextBox() == nil then missing = missing .. "text" .. index end
        if panel:GetFreeArrow() == nil then missing = missing .. "arrow" .. index end
    end
    Note(panel, missing)
end

function BLINK(panel)
    panel:AddBlinkingControl(panel:GetFreeTextBox())
end

function WRONG_PLAYER(panel)
    panel:SetLastPlayerActionText(panel:GetFreeTextBox(), 2)
    Note(panel, "after")
end

function BROKEN(panel)
    error("broken screen")
end
)";

// The script, its include and the layout in a mounted folder; the panel loaded from it, its dump
// written into the folder; the frames' shared element extents kept.
class GameTurnBasedHudPanel : public testing::Test
{
protected:
    // Mount is built from the folder's path, so Folder must stay declared before it: members are
    // initialised in the order of their declaration, not of this list.
    GameTurnBasedHudPanel() : Mount(Folder.GetPhysicalPath().GetCharacters())
    {
        // The files are written before the folder is mounted. Load is left to the tests, so that
        // each can change or remove a file first.
        Folder.WriteFile("screen_helpers.lua", HELPER_SCRIPT);
        Folder.WriteFile("turned_based_layout_creator.lua", LAYOUT_SCRIPT);
        Folder.WriteFile("game_turn_based_hud_panel_gui.txt", "define\n    GUI\n");
        PERSISTENT_SYSTEM::GetInstance().MountFirstEnabledInputDirectory(Mount);
        DumpPath = Folder.GetPhysicalPath("turn_based_lua_dump.lua").GetCharacters();
        Panel = new GAME_TURN_BASED_HUD_PANEL;
        // The extents are static, one set for every frame, and the GREETING screen overwrites
        // index 17; without this copy the change would reach later tests in the same process.
        for (INT32 index = 0; index < GAME_DISPLAY_FRAMED_PANEL::ELEMENT_EXTENT_COUNT; ++index)
            GAME_DISPLAY_FRAMED_PANEL::GetExtentAtIndex(index, KeptExtents[index][0], KeptExtents[index][1]);
    }
    ~GameTurnBasedHudPanel() override
    {
        // The panel is unloaded and released while its folder is still mounted; the extents go
        // back last, when no screen can change them any more.
        Panel->Unload();
        Panel.Reset();
        PERSISTENT_SYSTEM::GetInstance().UnmountDirectory(Mount);
        for (INT32 index = 0; index < GAME_DISPLAY_FRAMED_PANEL::ELEMENT_EXTENT_COUNT; ++index)
            GAME_DISPLAY_FRAMED_PANEL::SetExtentAtIndex(index, KeptExtents[index][0], KeptExtents[index][1]);
    }

    // The text of the folder's file, "" when none.
    std::string ReadFile(const std::string &name) const
    {
        // Binary mode keeps the line ends as written, since one test compares a whole dump. A file
        // that cannot be opened yields no characters, so a missing file and an empty one both read
        // as "".
        std::ifstream file(Folder.Get(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // The number of visible elements of each pool.
    std::vector<INT32> CountTaken() const
    {
        // The slots are frames, text boxes and arrows, in that order. Visibility serves as the
        // sign that an element was taken, so {1, 1, 1} means one of each is in use.
        std::vector<INT32> counts(3, 0);
        for (INT32 index = 0; index < GAME_TURN_BASED_HUD_PANEL::FRAMED_PANEL_COUNT; ++index)
            counts[0] += Panel->GetFramedPanel(index).ItIsVisible;
        for (INT32 index = 0; index < GAME_TURN_BASED_HUD_PANEL::TEXT_BOX_COUNT; ++index)
            counts[1] += Panel->GetTextBox(index).ItIsVisible;
        for (INT32 index = 0; index < GAME_TURN_BASED_HUD_PANEL::ARROW_COUNT; ++index)
            counts[2] += Panel->GetArrow(index).ItIsVisible;
        return counts;
    }
    // After a Note this is the script's Calls string, each name followed by a comma, for example
    // "GREETING,next,".
    std::string NextPanelName() const { return Panel->GetNextPanelName().GetCharacters(); }

    // Declared first, so it exists before the folder, the mount and the panel and is destroyed
    // after them.
    TEST_DIAGNOSTICS Diagnostics;
    PERSISTENT_TEST_FOLDER Folder;
    PERSISTENT_DIRECTORY_PATH Mount;
    std::string DumpPath;
    COUNTED_REF_TO_<GAME_TURN_BASED_HUD_PANEL> Panel;
    // The element extents shared by every frame, put back after the test.
    MATH_VECTOR_2 KeptExtents[GAME_DISPLAY_FRAMED_PANEL::ELEMENT_EXTENT_COUNT][2];
};
} // namespace

// Takes one panel through two loads with different scripts, with a failing screen in between, and
// compares the dump file after each load.
TEST_F(GameTurnBasedHudPanel, TheScriptIsPreprocessedRunAndDumpedOnEveryLoad)
{
    // An old dump is planted so that the checks below can tell a rewritten file from one left
    // alone.
    Folder.WriteFile("turn_based_lua_dump.lua", "stale");
    Panel->Load(DumpPath.c_str());
    EXPECT_EQ(NextPanelName(), "Initialize,") << "Initialize called once loaded";
    ASSERT_NE(Panel->GetLayout(), nullptr);
    EXPECT_EQ(Panel->GetFramedPanel(0).GetParentControl(), Panel->GetLayout()->RootControl.Get());
    // Index 9 is the last of the ten frames, so the border size is seen to reach the end of the
    // pool.
    EXPECT_EQ(Panel->GetFramedPanel(9).BordureSize, GAME_TURN_BASED_HUD_PANEL::FRAME_BORDER_SIZE);
    EXPECT_EQ(CountTaken(), (std::vector<INT32>{0, 0, 0}));
    for (const char *name : {"GREETING", "GREEDY", "BLINK", "MessageForNextPanel"})
        EXPECT_TRUE(Panel->HasScreen(PRIMITIVE_TEXT(name))) << name;
    EXPECT_FALSE(Panel->HasScreen(PRIMITIVE_TEXT("IPPON")));
    EXPECT_FALSE(Panel->HasScreen(PRIMITIVE_TEXT("Calls"))) << "a global that is no function";

    // The dump is the script as it ran: the include spliced in, the macro expanded.
    const std::string dump = ReadFile("turn_based_lua_dump.lua");
    // Note is defined only in the include, and the script passes GREETING_TEXT where the dump must
    // hold the quoted label, so a plain copy of the script would fail both checks.
    EXPECT_NE(dump.find("function Note(panel, name)"), std::string::npos) << dump;
    EXPECT_NE(dump.find("text:SetLabel(\"FIRST_TIME_IN_DOJO\")"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("#include"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("#define"), std::string::npos) << dump;

    // A failing screen is reported under the script's chunk name and the messages still come.
    Panel->ShowPanel(PRIMITIVE_TEXT("BROKEN"), false);
    const std::vector<std::string> logs = Diagnostics.GetTexts(DIAGNOSTIC_KIND::Log);
    ASSERT_FALSE(logs.empty());
    EXPECT_NE(logs.back().find("file not found"), std::string::npos) << logs.back();
    EXPECT_NE(logs.back().find("broken screen"), std::string::npos) << logs.back();

    // Loaded again, the script is read afresh and the dump rewritten.
    Panel->Unload();
    EXPECT_EQ(Panel->GetScript(), nullptr);
    // This script has no directive, so preprocessing has nothing to change and the dump must equal
    // it exactly. GREETING must be gone as well: no function of the first script may survive the
    // Unload.
    Folder.WriteFile("turned_based_layout_creator.lua", "function Initialize(panel) end\n");
    Panel->Load(DumpPath.c_str());
    EXPECT_FALSE(Panel->HasScreen(PRIMITIVE_TEXT("GREETING")));
    EXPECT_EQ(ReadFile("turn_based_lua_dump.lua"), "function Initialize(panel) end\n");
}

TEST_F(GameTurnBasedHudPanel, AScreenIsBuiltThenItsMessagesSentThenItsArrowsLaidOut)
{
    Panel->Load(DumpPath.c_str());
    Panel->ShowPanel(PRIMITIVE_TEXT("GREETING"), false);
    // GREETING empties Calls before it notes itself, so the "Initialize," left by loading is gone;
    // MessageForNextPanel then adds "next," once the screen is built.
    EXPECT_EQ(NextPanelName(), "GREETING,next,");
    EXPECT_EQ(Panel->GetPanelName(), PRIMITIVE_TEXT("GREETING"));
    EXPECT_EQ(CountTaken(), (std::vector<INT32>{1, 1, 1}));
    // The frame lies below the text: the arrow runs down from the text to the frame's top.
    const GAME_DISPLAY_ARROW &arrow = Panel->GetArrow(0);
    // The text is centred on x = 150 and the arrow starts there. It ends at y = 290, 10 above the
    // 300 that the script gave to the extent of the framed element.
    EXPECT_EQ(arrow.StartPosition.X, 150.0f);
    EXPECT_EQ(arrow.EndPosition.Y, 290.0f);
    MATH_VECTOR_2 top_left, bottom_right;
    // The script only snaps the arrow between the text and the frame. The head's lower edge at the
    // same 290 shows that ShowPanel placed the arrow's parts itself after the script had run.
    GAME_HUD_PANEL::GetScreenRectangle(*arrow.Head, top_left, bottom_right);
    EXPECT_EQ(bottom_right.Y, 290.0f) << "the head laid out at the end";

    // The restart flag adds MessageToRestartGame after MessageForNextPanel. Were the pools not
    // emptied before a new screen, the second GREETING would make the counts {2, 2, 2}.
    Panel->ShowPanel(PRIMITIVE_TEXT("GREETING"), true);
    EXPECT_EQ(NextPanelName(), "GREETING,next,restart,");
    EXPECT_EQ(CountTaken(), (std::vector<INT32>{1, 1, 1})) << "the first screen's elements freed";

    // The script lacks the screen: only the messages come.
    Panel->ShowPanel(PRIMITIVE_TEXT("IPPON"), false);
    // No screen function runs to empty Calls, so "next," is added to the previous screen's list,
    // while the pools are emptied all the same.
    EXPECT_EQ(CountTaken(), (std::vector<INT32>{0, 0, 0}));
    EXPECT_EQ(NextPanelName(), "GREETING,next,restart,next,");
}

// Asks each pool for one element more than it holds: the script must get nil rather than an
// element already in use, and the screen must go on to its end.
TEST_F(GameTurnBasedHudPanel, AnExhaustedPoolAnswersNilAndSaysSo)
{
    Panel->Load(DumpPath.c_str());
    Panel->ShowPanel(PRIMITIVE_TEXT("GREEDY"), false);
    // GREEDY asks for 11 frames, 5 text boxes and 5 arrows from pools of 10, 4 and 4. Only the
    // last request of each fails, which gives "frame11", "text5" and "arrow5" in the order of the
    // loops.
    EXPECT_EQ(NextPanelName(), "frame11text5arrow5,next,");
    EXPECT_EQ(CountTaken(), (std::vector<INT32>{10, 4, 4}));
    const std::vector<std::string> logs = Diagnostics.GetTexts(DIAGNOSTIC_KIND::Log);
    // Each pool is overdrawn once, so each line must be logged exactly once; a count of 0 would
    // mean a silent refusal.
    for (const char *line : {"No free framed panel anymore ...\n", "No free text box anymore ...\n",
                             "No free arrow anymore ...\n"})
        EXPECT_EQ(std::count(logs.begin(), logs.end(), line), 1) << line;
    Panel->Reset();
    EXPECT_EQ(CountTaken(), (std::vector<INT32>{0, 0, 0}));
}

// Plays three seconds of blinking in small steps and samples the visibility of the one control
// that the BLINK screen registered.
TEST_F(GameTurnBasedHudPanel, ABlinkingControlGoesOffAtHalfASecondAndStaysOnFromOneAndAHalf)
{
    Panel->Load(DumpPath.c_str());
    Panel->ShowPanel(PRIMITIVE_TEXT("BLINK"), false);
    const GAME_DISPLAY_CENTERED_TEXT_BOX &text_box = Panel->GetTextBox(0);
    ASSERT_TRUE(text_box.ItIsVisible);
    // Steps of 0.01 s, the control seen halfway between two toggles: on until 0.5 s, then off,
    // on, off, on, off for 0.2 s each, and on for good from 1.5 s.
    const std::vector<INT32> seen_steps = {45, 60, 80, 100, 120, 140, 160, 300};
    std::string seen;
    // Each sample lies 0.05 s or more from a toggle, so rounding in the sum of many 0.01 s steps
    // cannot move a toggle across it. Step 60 is 0.60 s, between the toggles at 0.5 and 0.7 s, and
    // must read off.
    for (INT32 step = 1; step <= seen_steps.back(); ++step)
    {
        Panel->UpdateBlinking(PRIMITIVE_TIME(0.01f));
        if (std::find(seen_steps.begin(), seen_steps.end(), step) != seen_steps.end())
            seen += text_box.ItIsVisible ? '1' : '0';
    }
    EXPECT_EQ(seen, "10101011");
    // The toggles fall at 0.5, 0.7, 0.9, 1.1, 1.3 and 1.5 s. Their number is even, so a control
    // that began visible ends visible, and the count stays at its limit however long the updates
    // go on.
    EXPECT_EQ(Panel->GetBlinkCount(), GAME_TURN_BASED_HUD_PANEL::BLINK_TOGGLE_COUNT);
    EXPECT_TRUE(Panel->GetBlinkState());
}

// Player indices are 0 and 1. The C++ setter ignores others, the text call answers false, and the
// script binding turns that case into a Lua error.
TEST_F(GameTurnBasedHudPanel, TheLastActionTextTakesOnlyPlayerOneOrTwo)
{
    Panel->Load(DumpPath.c_str());
    // The first argument is the player and the second the action: player 0 gets action 1, while
    // index 2 is dropped and leaves player 1 at 0.
    Panel->SetLastPlayerAction(0, 1);
    Panel->SetLastPlayerAction(2, 3);
    EXPECT_EQ(Panel->GetLastPlayerAction(0), 1);
    EXPECT_EQ(Panel->GetLastPlayerAction(1), 0);
    // From the script, another index is an error of the screen.
    Panel->ShowPanel(PRIMITIVE_TEXT("WRONG_PLAYER"), false);
    // WRONG_PLAYER does not empty Calls, so "Initialize," remains. The error leaves the function
    // before its Note, so "after" is absent, and "next," still follows.
    EXPECT_EQ(NextPanelName(), "Initialize,next,") << "the screen stopped at the refusal";
    const std::vector<std::string> logs = Diagnostics.GetTexts(DIAGNOSTIC_KIND::Log);
    EXPECT_TRUE(std::any_of(logs.begin(), logs.end(),
                            [](const std::string &line)
                            { return line.find("player index out of range") != std::string::npos; }));
    GAME_DISPLAY_CENTERED_TEXT_BOX &text_box = Panel->GetTextBox(0);
    // The box is emptied first, so that a character count of 0 after the refused calls proves that
    // they wrote nothing.
    text_box.TextBox->SetText(FOREIGN_TEXT());
    // The two values lie just outside the valid range, one on each side.
    for (const INT32 player_index : {-1, 2})
        EXPECT_FALSE(Panel->SetLastPlayerActionText(text_box, player_index));
    EXPECT_EQ(text_box.TextBox->LiteralText.GetCharacterCount(), 0) << "left as it was";
    EXPECT_TRUE(Panel->SetLastPlayerActionText(text_box, 0));
}

// A missing script must leave a panel that still loads its layout and can be shown, only without
// screens.
TEST_F(GameTurnBasedHudPanel, WithoutItsScriptThePanelHasNoScreenAndWritesNoDump)
{
    // The fixture mounted the folder with the script still in it, so the folder is mounted afresh
    // after the removal. The destructor then unmounts this second mount.
    std::remove(Folder.Get("turned_based_layout_creator.lua").c_str());
    PERSISTENT_SYSTEM::GetInstance().UnmountDirectory(Mount);
    PERSISTENT_SYSTEM::GetInstance().MountFirstEnabledInputDirectory(Mount);
    Panel->Load(DumpPath.c_str());
    EXPECT_FALSE(Panel->HasScreen(PRIMITIVE_TEXT("GREETING")));
    EXPECT_FALSE(Panel->HasScreen(PRIMITIVE_TEXT("Initialize")));
    EXPECT_EQ(ReadFile("turn_based_lua_dump.lua"), "");
    const std::vector<std::string> logs = Diagnostics.GetTexts(DIAGNOSTIC_KIND::Log);
    EXPECT_NE(std::find(logs.begin(), logs.end(), "could not read file : turned_based_layout_creator.lua"),
              logs.end())
        << "the missing script reported";
    // The screen still goes on and off the shown list.
    Panel->SetShown(true);
    // The layout comes from its own text file, not from the script, so it is found by its
    // interface name even now.
    EXPECT_EQ(DISPLAY_USER_INTERFACE::FindShownUserInterface(Panel->GetLayout()->InterfaceName),
              Panel->GetLayout());
    Panel->SetShown(false);
    EXPECT_FALSE(Panel->IsShown());
}
