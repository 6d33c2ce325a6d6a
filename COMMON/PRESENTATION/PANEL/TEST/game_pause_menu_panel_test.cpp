// The pause menu and the options of the bout on the run folder's layouts, in French.

#include "COMMON/INFORMATION/game_configuration.h"
#include "COMMON/PRESENTATION/PANEL/TEST/game_panel_run_folder_fixture.h"
#include "COMMON/PRESENTATION/PANEL/game_ingame_option_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_pause_menu_panel.h"
#include "COMMON/PRESENTATION/TEST/presentation_test_application.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A running application that counts the questions to leave the arena and keeps whose pad
// answers the last one.
class LEAVING_APPLICATION : public PRESENTATION_TEST_APPLICATION
{
public:
    // Records the call in place of the base version, which is not called, so no question opens and
    // a test reads the two fields instead.
    void AskLeaveArena(INT32 answer_mode) override
    {
        ++LeaveCount;
        LeavingPlayer = answer_mode;
    }
    INT32 LeaveCount = 0;
    // Starts at -1, which is no pad, so a later 0 can only come from a call for the first player.
    INT32 LeavingPlayer = -1;
};

// Both menus loaded from the run folder as the application keeps them, fresh gameplay options,
// and an application that hears the question to leave the arena.
class GamePauseMenuPanelTest : public GamePanelRunFolderTest
{
protected:
    // Pause and Options exist only after the base fixture is up, and both are loaded before they
    // are linked. gtest runs TearDown even after a fatal failure here, so an early return must
    // leave a state that TearDown can handle.
    void SetUp() override
    {
        // Goes before the base SetUp so that options changed by an earlier test in the shared
        // instance cannot reach this one.
        GAME_CONFIGURATION::RemoveInstance();
        GamePanelRunFolderTest::SetUp();
        // A fatal failure in the base SetUp leaves only that function; without this check the
        // menus would be loaded on a half-built fixture.
        if (HasFatalFailure())
            return;
        Pause = new GAME_PAUSE_MENU_PANEL;
        Options = new GAME_INGAME_OPTION_MENU_PANEL;
        Pause->Load(nullptr);
        Options->Load(nullptr);
        // The pause menu opens the options through this link, and this is the very panel the tests
        // then look at.
        Pause->SetInGameOptionPanel(Options.Get());
        ASSERT_NE(Pause->GetUserInterface(), nullptr);
        ASSERT_NE(Options->GetUserInterface(), nullptr);
        ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    }
    // Undoes SetUp in reverse: the panels are closed, then released, then the base fixture goes
    // down, and the configuration is dropped last.
    void TearDown() override
    {
        // The casts give both entries one type, which the braced list needs for its deduction. The
        // null check covers a SetUp that returned before creating the menus.
        for (GAME_PANEL *panel :
             {static_cast<GAME_PANEL *>(Pause.Get()), static_cast<GAME_PANEL *>(Options.Get())})
            if (panel != nullptr)
                panel->Close();
        // Released here because the members themselves are destroyed only with the fixture object,
        // after the base TearDown has run.
        Pause.Reset();
        Options.Reset();
        GamePanelRunFolderTest::TearDown();
        GAME_CONFIGURATION::RemoveInstance();
    }

    // Asks the singleton at each call, so no reference is kept across the RemoveInstance calls of
    // SetUp and TearDown.
    static GAME_GAMEPLAY_CONFIGURATION &Gameplay()
    {
        return GAME_CONFIGURATION::GetInstance()->GameplayConfiguration;
    }
    // Both list boxes are found by name at each call and dereferenced unchecked, so the loaded
    // layout must hold them under these names.
    DISPLAY_LIST_BOX &OptionList() const { return *Options->FindListBox(PRIMITIVE_TEXT("LISTBOX_OPTIONS")); }
    DISPLAY_LIST_BOX &ValueList() const { return *Options->FindListBox(PRIMITIVE_TEXT("LISTBOX_VALUES")); }
    // The labels of the list's items; the literal text for an item without a label.
    static std::vector<std::string> GetLabels(const DISPLAY_LIST_BOX &list)
    {
        std::vector<std::string> labels;
        for (INT32 index = 0; index < list.ItemTable.GetItemCount(); ++index)
        {
            const ITEM &item = list.ItemTable[index];
            // A default-built name stands for "no label". The literal text is then put in quotes
            // so that it cannot be confused with a label: a single space comes out as "' '".
            if (item.TextLabel == PRIMITIVE_NAME())
            {
                PRIMITIVE_TEXT text;
                item.LiteralText.CopyToText(text);
                labels.push_back(std::string("'") + text.GetCharacters() + "'");
            }
            else
                labels.push_back(item.TextLabel.GetNameCharacters());
        }
        return labels;
    }
    // Starts a sound and pauses every sound, as the application does when the bout pauses.
    AUDIO_SOUND &PauseSounds()
    {
        Audio->PlaySound(PRIMITIVE_NAME("interface_option_change"));
        // Taking the sound here also empties the record, so what a test takes later comes from the
        // menus alone.
        EXPECT_EQ(TakeSounds(), SOUNDS{"interface_option_change"});
        // Refers to the sound held in the audio's own list, so callers can watch its paused state
        // change after this returns.
        AUDIO_SOUND &sound = *Audio->Sounds.GetFirstNode()->Item;
        Audio->PauseAllSounds();
        EXPECT_TRUE(sound.IsPaused());
        return sound;
    }

    LEAVING_APPLICATION Application;
    COUNTED_REF_TO_<GAME_PAUSE_MENU_PANEL> Pause;
    COUNTED_REF_TO_<GAME_INGAME_OPTION_MENU_PANEL> Options;
};

typedef std::vector<std::string> LABELS;
} // namespace

TEST_F(GamePauseMenuPanelTest, OnlyThePausingPlayersPadDrivesThePauseMenu)
{
    AUDIO_SOUND &sound = PauseSounds();
    // The second player pauses, so a menu that listened to pad 0 regardless would be caught.
    Pause->SetPlayerIndex(1);
    Pause->Show();
    Press(*Pause, 0, START);
    Press(*Pause, 0, DOWN);
    EXPECT_TRUE(Pause->IsShown()) << "player one's pad does nothing";
    EXPECT_EQ(Pause->GetSelectedLineIndex(), 0);
    Press(*Pause, 1, START);
    EXPECT_FALSE(Pause->IsShown());
    EXPECT_FALSE(sound.IsPaused()) << "the sounds are resumed";
    // The whole list is compared, which also shows that the two presses on pad 0 made no sound.
    EXPECT_EQ(TakeSounds(), SOUNDS{"interface_pause_start"});

    // Back resumes too.
    Audio->PauseAllSounds();
    // The sounds were paused again just before, as START had resumed them; otherwise the last
    // check would hold whatever BACK did.
    Pause->Show();
    Press(*Pause, 1, BACK);
    EXPECT_FALSE(Pause->IsShown());
    EXPECT_FALSE(sound.IsPaused());
}

TEST_F(GamePauseMenuPanelTest, EachLineOfThePauseMenuTakesItsActionAndHidesIt)
{
    Pause->SetPlayerIndex(0);
    AUDIO_SOUND &sound = PauseSounds();

    // Resume: the sounds go on.
    Pause->Show();
    Press(*Pause, 0, VALIDATE);
    EXPECT_FALSE(Pause->IsShown());
    EXPECT_FALSE(sound.IsPaused());
    // Looks only at the last sound, so others made on the way do not matter.
    EXPECT_EQ(TakeSounds().back(), "interface_pause_start");

    // The options, for the same player; the sounds stay paused.
    Audio->PauseAllSounds();
    Options->Configure(true, true);
    Pause->Show();
    Press(*Pause, 0, DOWN);
    EXPECT_EQ(Pause->GetSelectedLineIndex(), 1);
    // Drops whatever DOWN played, so the empty list below speaks for the validation alone.
    TakeSounds();
    Press(*Pause, 0, VALIDATE);
    EXPECT_FALSE(Pause->IsShown());
    EXPECT_TRUE(Options->IsShown());
    EXPECT_EQ(Options->GetPlayerIndex(), 0);
    EXPECT_TRUE(sound.IsPaused());
    EXPECT_TRUE(TakeSounds().empty());
    // Closing the options resumes the bout.
    Press(*Options, 0, VALIDATE);
    EXPECT_FALSE(Options->IsShown());
    EXPECT_FALSE(sound.IsPaused());

    // Leave the arena: the application's question.
    Pause->Show();
    Press(*Pause, 0, DOWN);
    TakeSounds();
    Press(*Pause, 0, VALIDATE);
    EXPECT_FALSE(Pause->IsShown());
    EXPECT_EQ(Application.LeaveCount, 1);
    EXPECT_EQ(Application.LeavingPlayer, 0) << "put to the player who paused";
    // Only the validation sound is heard, not the one that goes with resuming.
    EXPECT_EQ(TakeSounds(), SOUNDS{"interface_validate"});
    // The line stays selected for the next pause.
    Pause->Show();
    EXPECT_EQ(Pause->GetSelectedLineIndex(), 2);
}

TEST_F(GamePauseMenuPanelTest, TheOptionsHoldTheLinesOfTheSequence)
{
    // Each row gives the two flags for Configure and the lines they must produce. Lines are
    // numbered without gaps: with slow motion left out, the cues move up to 0 and resume to 1. The
    // last row repeats the first, to show that the lines come back after shorter lists.
    const struct
    {
        bool SlowMotion, VisualCues;
        INT32 SlowMotionLine, VisualCuesLine, ResumeLine;
        LABELS Options;
    } cases[] = {
        {true, true, 0, 1, 2, {"ITEM_SLOW_MOTION", "ITEM_VISUAL_CUES", "ITEM_RESUME"}},
        {false,
         false,
         GAME_INGAME_OPTION_MENU_PANEL::NO_LINE,
         GAME_INGAME_OPTION_MENU_PANEL::NO_LINE,
         0,
         {"ITEM_RESUME"}},
        {false, true, GAME_INGAME_OPTION_MENU_PANEL::NO_LINE, 0, 1, {"ITEM_VISUAL_CUES", "ITEM_RESUME"}},
        {true, true, 0, 1, 2, {"ITEM_SLOW_MOTION", "ITEM_VISUAL_CUES", "ITEM_RESUME"}},
    };
    for (const auto &test_case : cases)
    {
        SCOPED_TRACE(test_case.Options.size());
        Options->Configure(test_case.SlowMotion, test_case.VisualCues);
        EXPECT_EQ(Options->GetSlowMotionLine(), test_case.SlowMotionLine);
        EXPECT_EQ(Options->GetVisualCuesLine(), test_case.VisualCuesLine);
        EXPECT_EQ(Options->GetResumeLine(), test_case.ResumeLine);
        EXPECT_EQ(GetLabels(OptionList()), test_case.Options);
        // Built in the order of the option lines, so each value stands beside its option. The two
        // labels rely on the fresh configuration that SetUp provides.
        LABELS values;
        if (test_case.SlowMotion)
            values.push_back("SLOW_MOTION_NORMAL");
        if (test_case.VisualCues)
            values.push_back("VISUAL_CUE_ON");
        // The resume line has no value to show, but a literal space keeps both lists at the same
        // number of items.
        values.push_back("' '");
        EXPECT_EQ(GetLabels(ValueList()), values);
        EXPECT_EQ(OptionList().SelectionIndex, 0);
        EXPECT_EQ(Options->GetSelectedLineIndex(), 0);
        // The player moves in the option list only; the value list just follows it.
        EXPECT_FALSE(ValueList().IsInteractive());
    }
    Options->ClearLines();
    EXPECT_EQ(OptionList().ItemTable.GetItemCount(), 0);
    EXPECT_EQ(ValueList().ItemTable.GetItemCount(), 0);
    // With no items left the selection is -1, not the 0 that Configure gives.
    EXPECT_EQ(OptionList().SelectionIndex, -1);
}

TEST_F(GamePauseMenuPanelTest, TheOptionsFrameCentresItsColumnsInEveryLanguage)
{
    for (const char *language : {"french", "english", "dutch", "german", "italian", "spanish"})
    {
        SCOPED_TRACE(language);
        // Set before Configure, because the widths checked below depend on the texts of the
        // language.
        FOREIGN_SYSTEM::GetInstance()->SetLanguage(PRIMITIVE_NAME(language));
        for (const bool it_is_unlocked : {false, true})
        {
            // Both locks change together, since a locked value has a label of its own and so
            // possibly another width.
            Gameplay().ExtremeModeIsUnlocked = Gameplay().CuesOffIsUnlocked = it_is_unlocked;
            // The value column is as wide as the widest value the line can show, whatever it
            // shows now.
            REAL32 width = -1.0f;
            for (const INT32 speed_index : {0, 3, 4})
                for (const bool it_displays_cues : {true, false})
                {
                    Gameplay().SlowMotionSpeedPercentageIndex = speed_index;
                    Gameplay().ItDisplaysVisualCues = it_displays_cues;
                    Options->Configure(true, true);
                    // -1 means nothing measured yet. The first of the six combinations sets the
                    // width that the other five must match.
                    if (width < 0.0f)
                        width = Options->GetValuesColumnWidth();
                    EXPECT_FLOAT_EQ(Options->GetValuesColumnWidth(), width);
                }
            // Rectangles are used as left, top, right, bottom, read after the last Configure of
            // the loops above.
            const std::vector<REAL32> frame =
                GetScreenRectangle(Options->FindPanel(PRIMITIVE_TEXT("PANEL_BACKGROUND")));
            const std::vector<REAL32> options = GetScreenRectangle(&OptionList());
            const std::vector<REAL32> values = GetScreenRectangle(&ValueList());
            EXPECT_NEAR((frame[0] + frame[2]) / 2, 324.0f, 0.01f);
            EXPECT_NEAR((frame[1] + frame[3]) / 2, 240.0f, 0.01f);
            // Across, the frame is 8 + options + 12 + values. With options 100 wide and values 80
            // wide it would be 200 wide: frame from 224 to 424, options from 232 to 332, values
            // from 344 to 424.
            EXPECT_NEAR(options[0], frame[0] + 8, 0.01f);
            EXPECT_NEAR(options[1], frame[1] + 6, 0.01f);
            EXPECT_NEAR(options[2] - options[0], OptionList().GetTextExtent().X, 0.01f);
            EXPECT_NEAR(values[0], options[2] + 12, 0.01f);
            EXPECT_NEAR(values[2] - values[0], width, 0.01f);
            // The value column ends exactly on the frame's right edge, with no margin added.
            EXPECT_NEAR(frame[2], values[2], 0.01f);
            EXPECT_NEAR(frame[3], options[3] + 18, 0.01f);
        }
    }
}

TEST_F(GamePauseMenuPanelTest, EveryValueTheLinesCanShowStaysInsideTheFrame)
{
    for (const char *language : {"french", "english", "dutch", "german", "italian", "spanish"})
        for (const bool it_is_unlocked : {false, true})
        {
            SCOPED_TRACE(std::string(language) + (it_is_unlocked ? ", unlocked" : ", locked"));
            FOREIGN_SYSTEM::GetInstance()->SetLanguage(PRIMITIVE_NAME(language));
            Gameplay().ExtremeModeIsUnlocked = Gameplay().CuesOffIsUnlocked = it_is_unlocked;
            Gameplay().SlowMotionSpeedPercentageIndex = GAME_GAMEPLAY_CONFIGURATION::NORMAL_SPEED_INDEX;
            Gameplay().ItDisplaysVisualCues = true;
            Options->Configure(true, true);
            // Measured once, before the values change, so the loop tests whether the size chosen
            // by Configure is enough for every later value.
            const std::vector<REAL32> frame =
                GetScreenRectangle(Options->FindPanel(PRIMITIVE_TEXT("PANEL_BACKGROUND")));
            const REAL32 values_left = GetScreenRectangle(&ValueList())[0];
            // The player walks both lines through all their values as the menu stays open.
            for (INT32 step = 0; step < GAME_GAMEPLAY_CONFIGURATION::SPEED_COUNT; ++step)
            {
                // One step for each speed, and the index wraps from the last to the first, so
                // every speed is shown whatever the start. The cues flip at each step.
                Gameplay().ChangeSlowMotionSpeed(1);
                Gameplay().ItDisplaysVisualCues = !Gameplay().ItDisplaysVisualCues;
                // Only the texts are renewed; Configure is not called again, just as when the
                // player changes a value in the open menu.
                Options->RefreshValueTexts();
                // The resume line is left out, its value being only a space.
                for (const INT32 line : {0, 1})
                {
                    const GRAPHIC_INTERFACE_TEXT &text = *ValueList().InterfaceTextTable[line];
                    SCOPED_TRACE(GetLabels(ValueList())[size_t(line)]);
                    EXPECT_LE(text.GetTextExtent().X, Options->GetValuesColumnWidth() + 0.01f);
                    EXPECT_LE(values_left + text.GetTextExtent().X, frame[2] + 0.01f);
                }
            }
        }
}

TEST_F(GamePauseMenuPanelTest, ALockedSpeedHoldsItsLineAndTheMenuUntilItIsMovedOn)
{
    Gameplay().ExtremeModeIsUnlocked = false;
    // One below the extreme speed, so a single RIGHT lands on it.
    Gameplay().SlowMotionSpeedPercentageIndex = 3;
    Options->Configure(true, true);
    Options->ShowForPlayer(0);
    Press(*Options, 0, RIGHT);
    EXPECT_EQ(Gameplay().SlowMotionSpeedPercentageIndex, 4);
    EXPECT_EQ(GetLabels(ValueList())[0], "SLOW_MOTION_EXTREME_LOCKED");
    EXPECT_TRUE(Options->IsAnySettingLocked());
    EXPECT_EQ(TakeSounds(), SOUNDS{"interface_switch"});
    // The first three buttons would close the menu and the last two would change line; a locked
    // value must refuse them all.
    for (const INT32 button : {VALIDATE, START, BACK, DOWN, UP})
        Press(*Options, 0, button);
    EXPECT_TRUE(Options->IsShown());
    EXPECT_EQ(Options->GetSelectedLineIndex(), 0);
    EXPECT_EQ(OptionList().SelectionIndex, 0) << "the player stays on the locked line";
    // Changing the value is the way out of the lock: from 4 the index wraps to 0, which is not
    // locked.
    Press(*Options, 0, RIGHT);
    EXPECT_EQ(Gameplay().SlowMotionSpeedPercentageIndex, 0);
    EXPECT_EQ(GetLabels(ValueList())[0], "SLOW_MOTION_VERY_SLOW");
    TakeSounds();
    // Validating closes the menu from the speed line too; the resume line need not be selected.
    Press(*Options, 0, VALIDATE);
    EXPECT_FALSE(Options->IsShown());
    EXPECT_EQ(TakeSounds(), SOUNDS{"interface_pause_start"});

    // Unlocked, the extreme speed is named as it is and holds nothing.
    Gameplay().ExtremeModeIsUnlocked = true;
    Options->ShowForPlayer(0);
    // The speed is still at 0 from above, so LEFT wraps the other way, to 4.
    Press(*Options, 0, LEFT);
    EXPECT_EQ(GetLabels(ValueList())[0], "SLOW_MOTION_EXTREME");
    Press(*Options, 0, BACK);
    EXPECT_FALSE(Options->IsShown());
}

TEST_F(GamePauseMenuPanelTest, LockedCuesOffHoldTheMenuOnTheSecondPlayersPad)
{
    Gameplay().CuesOffIsUnlocked = false;
    Gameplay().ItDisplaysVisualCues = true;
    Options->Configure(true, true);
    Options->ShowForPlayer(1);
    Press(*Options, 0, DOWN);
    EXPECT_EQ(Options->GetSelectedLineIndex(), 0) << "player one's pad does nothing";
    Press(*Options, 1, DOWN);
    EXPECT_EQ(Options->GetSelectedLineIndex(), 1);
    Press(*Options, 1, RIGHT);
    EXPECT_FALSE(Gameplay().ItDisplaysVisualCues);
    EXPECT_EQ(GetLabels(ValueList())[1], "VISUAL_CUE_OFF_LOCKED");
    // BACK would close the menu and UP would leave the line; both are refused while the cues are
    // off and locked.
    Press(*Options, 1, BACK);
    Press(*Options, 1, UP);
    EXPECT_TRUE(Options->IsShown());
    EXPECT_EQ(Options->GetSelectedLineIndex(), 1);
    // With only two values, LEFT brings the cues back on just as RIGHT turned them off, and that
    // frees the menu.
    Press(*Options, 1, LEFT);
    EXPECT_TRUE(Gameplay().ItDisplaysVisualCues);
    EXPECT_EQ(GetLabels(ValueList())[1], "VISUAL_CUE_ON");
    Press(*Options, 1, BACK);
    EXPECT_FALSE(Options->IsShown());
}

TEST_F(GamePauseMenuPanelTest, TheResumeLineAloneStillSwitchesAndAnUnshownLockHoldsNothing)
{
    Gameplay().ExtremeModeIsUnlocked = false;
    // The same locked speed that holds the menu when its line is shown.
    Gameplay().SlowMotionSpeedPercentageIndex = 4;
    Options->Configure(false, false);
    Options->ShowForPlayer(0);
    for (const INT32 button : {LEFT, RIGHT})
    {
        Press(*Options, 0, button);
        // The switch sound is played on the resume line as well, although no setting changes.
        EXPECT_EQ(TakeSounds(), SOUNDS{"interface_switch"});
    }
    EXPECT_EQ(Gameplay().SlowMotionSpeedPercentageIndex, 4);
    EXPECT_TRUE(Gameplay().ItDisplaysVisualCues);
    EXPECT_FALSE(Options->IsAnySettingLocked()) << "the speed has no line to be moved on";
    Press(*Options, 0, START);
    EXPECT_FALSE(Options->IsShown());
}

TEST_F(GamePauseMenuPanelTest, TheSelectedValueTakesItsOptionsColourEachFrame)
{
    Options->Configure(true, true);
    Options->ShowForPlayer(0);
    // Both texts are fetched after Configure has built the lines, and Configure is not called
    // again while they are in use.
    const GRAPHIC_INTERFACE_TEXT &option = *OptionList().InterfaceTextTable[0];
    const GRAPHIC_INTERFACE_TEXT &value = *ValueList().InterfaceTextTable[0];
    // Compares channel by channel and without tolerance, so a failure names the channel that
    // differs.
    const auto expect_colour =
        [](const RASTER_RGBA_REAL_PIXEL &colour, const RASTER_RGBA_REAL_PIXEL &expected)
    {
        EXPECT_EQ(colour.Red, expected.Red);
        EXPECT_EQ(colour.Green, expected.Green);
        EXPECT_EQ(colour.Blue, expected.Blue);
        EXPECT_EQ(colour.Alpha, expected.Alpha);
    };
    for (INT32 frame = 0; frame < 3; ++frame)
    {
        Options->Update();
        expect_colour(value.TextColor, option.TextColor);
    }
    // Without this, the loop would also pass if both texts simply kept a resting colour.
    EXPECT_NE(value.TextColor.Blue, ValueList().FontColor.Blue) << "the selected pair blinks together";
    // Leaving the line, its value takes the colour its option has once unselected.
    Press(*Options, 0, DOWN);
    EXPECT_EQ(Options->GetSelectedLineIndex(), 1);
    // The expected colour comes from the option list, not from the value list's own font colour.
    expect_colour(value.TextColor, OptionList().FontColor);
    expect_colour(ValueList().InterfaceTextTable[1]->TextColor,
                  OptionList().InterfaceTextTable[1]->TextColor);
}
