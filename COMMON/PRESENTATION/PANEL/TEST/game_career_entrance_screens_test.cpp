// The career's entrance on the run folder's layouts, in French: the judoka presentation, the
// name entry and the save slots, loaded by a menu sequence of their own over a fresh profile.

#include "COMMON/EXECUTION/game_load_save_state_chart.h"
#include "COMMON/INFORMATION/game_profile.h"
#include "COMMON/PRESENTATION/PANEL/TEST/game_panel_run_folder_fixture.h"
#include "COMMON/PRESENTATION/PANEL/game_judoka_manage_profile_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_judoka_name_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_judoka_presentation_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_main_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_menu_panel_entry.h"
#include "COMMON/PRESENTATION/PANEL/game_message_panel.h"
#include "COMMON/PRESENTATION/TEST/presentation_test_application.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "KERNEL/COMMON/SAVED/saved_harddisk_volume.h"
#include "KERNEL/COMMON/SAVED/saved_system.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
class GameCareerEntranceScreensTest : public GameMenuScreenTest
{
protected:
    static void SetUpTestSuite()
    {
        GameMenuScreenTest::SetUpTestSuite();
        // The initializer of a function's static runs once in the process, while this function
        // runs again for the suite of the derived fixture, so the four registrations are not
        // repeated. The comma operator runs them in order and yields true.
        static const bool it_is_registered =
            (RegisterMenuPanel<GAME_MAIN_MENU_PANEL>(),
             RegisterMenuPanel<GAME_JUDOKA_PRESENTATION_MENU_PANEL>(),
             RegisterMenuPanel<GAME_JUDOKA_NAME_MENU_PANEL>(),
             RegisterMenuPanel<GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL>(), true);
        (void)it_is_registered;
    }
    // This is a reference into the application's profile, so what a test writes here is what a
    // screen loaded afterwards finds.
    GAME_JUDOKA_CONFIGURATION &Career() { return Application.GetProfile().GetCurrentJudoka(); }
    // The selected item of each letter column.
    std::vector<INT32> GetColumnSelections(const GAME_PANEL &panel) const
    {
        // Columns and their list boxes count from 1, but the result counts from 0: the selection
        // of column 7 is the last of seven entries.
        std::vector<INT32> selections;
        for (INT32 column = 1; column <= GAME_JUDOKA_NAME_MENU_PANEL::COLUMN_COUNT; ++column)
        {
            const auto *list = dynamic_cast<const DISPLAY_LIST_BOX *>(
                panel.FindIndexedControl(PRIMITIVE_TEXT("LISTBOX_OPTIONS_MENU_"), column));
            // The value -2 marks a list box that was not found, so that it cannot be mistaken for
            // a row of the grid.
            selections.push_back(list != nullptr ? list->SelectionIndex : -2);
        }
        return selections;
    }
    std::string GetLabel(const GAME_PANEL &panel, const char *name) const
    {
        // The label's name is compared, not the text shown for it, so these checks do not depend
        // on the language. "(none)" tells a missing text box from one with an empty label.
        const DISPLAY_TEXT_BOX *text_box = panel.FindTextBox(PRIMITIVE_TEXT(name));
        return text_box != nullptr ? text_box->TextLabel.GetNameCharacters() : "(none)";
    }
    bool IsShown(const GAME_PANEL &panel, const char *name) const
    {
        // A control the layout lacks counts as hidden. Only the control's own flag is read, not
        // that of the panels around it.
        const DISPLAY_CONTROL *control = panel.GetUserInterface()->FindControlByName(PRIMITIVE_TEXT(name));
        return control != nullptr && control->ItIsVisible;
    }
};
} // namespace

TEST_F(GameCareerEntranceScreensTest, TheLetterGridWrapsTypesRemovesAndRefusesPastNineLetters)
{
    // The arguments are the column, from 1, and the row, from 0. Seven letters to a row put H, the
    // eighth, at (1, 1); V to Z take the first five places of row 3, which leaves columns 6 and 7
    // for the dot and the hyphen.
    EXPECT_EQ(GAME_JUDOKA_NAME_MENU_PANEL::GetLetter(6, 3), u'.');
    EXPECT_EQ(GAME_JUDOKA_NAME_MENU_PANEL::GetLetter(7, 3), u'-');
    EXPECT_EQ(GAME_JUDOKA_NAME_MENU_PANEL::GetLetter(1, 1), u'H');
    EXPECT_EQ(GAME_JUDOKA_NAME_MENU_PANEL::GetLetter(8, 0), u' ') << "outside the grid";
    EXPECT_EQ(GAME_JUDOKA_NAME_MENU_PANEL::GetLetter(1, 4), u' ');

    // The portrait textures are numbered one above the head: head 4 shows select05, as model 7
    // shows select08 in the presentation test.
    Career().Head = 4;
    auto panel = LoadScreen<GAME_JUDOKA_NAME_MENU_PANEL>();
    EXPECT_EQ(panel->FindPanel(PRIMITIVE_TEXT("PANEL_PLAYER"))->TextureName.GetCharacters(),
              std::string("select05"));
    // The cursor starts at column 1, row 0. The other columns hold 4, one past the last row, so
    // that no letter is lit in them.
    EXPECT_EQ(GetColumnSelections(*panel), (std::vector<INT32>{0, 4, 4, 4, 4, 4, 4}));

    // The rows run on from one another, starting at (1, 0): left wraps to column 7, right back to
    // column 1, up wraps to row 3 and down back to row 0. The last two moves leave the cursor at
    // (7, 3), on the hyphen, where the typing below begins.
    const struct
    {
        INT32 Button;
        INT32 Column, Row;
    } MOVE_TABLE[] = {{LEFT, 7, 0}, {RIGHT, 1, 0}, {UP, 1, 3}, {DOWN, 1, 0}, {UP, 1, 3}, {LEFT, 7, 3}};
    for (const auto &move : MOVE_TABLE)
    {
        Tap(*panel, move.Button);
        EXPECT_EQ(panel->GetCursorColumn(), move.Column);
        EXPECT_EQ(panel->GetCursorRow(), move.Row);
        EXPECT_EQ(TakeSounds(), SOUNDS{"interface_option_change"});
    }
    // The selection has followed the cursor: column 7 holds row 3 and column 1, where the cursor
    // began, is back to 4.
    EXPECT_EQ(GetColumnSelections(*panel), (std::vector<INT32>{4, 4, 4, 4, 4, 4, 3}));

    // MenuY and MenuX on an empty name are refused.
    Tap(*panel, GAME_JOYPAD::MENU_Y_BUTTON);
    Tap(*panel, MENU_X);
    EXPECT_EQ(TakeSounds(), (SOUNDS{"invalid_action", "invalid_action"}));
    EXPECT_EQ(GetRequestedPanel(), GAME_MENU_SEQUENCE::NO_PANEL);

    // The cursor stands on the hyphen at (7, 3), and one step left is the dot at (6, 3), which
    // gives "-.".
    Tap(*panel, VALIDATE);
    Tap(*panel, LEFT);
    Tap(*panel, VALIDATE);
    EXPECT_EQ(ToU16(panel->GetEnteredName()), u"-.");
    // Two letters are in and eight more presses follow: seven fill the name to nine letters and
    // the eighth is refused, leaving the name as it is.
    for (INT32 letter = 2; letter < 10; ++letter)
        Tap(*panel, VALIDATE);
    EXPECT_EQ(panel->GetEnteredName().GetItemCount(), 9);
    EXPECT_EQ(TakeSounds().back(), "invalid_action") << "the tenth letter";
    Tap(*panel, GAME_JOYPAD::MENU_Y_BUTTON);
    // MenuY takes off only the last letter: nine become eight, the hyphen and seven dots.
    EXPECT_EQ(ToU16(panel->GetEnteredName()), u"-.......");
    EXPECT_EQ(GetShownText(panel->FindTextBox(PRIMITIVE_TEXT("TEXT_PLAYER_NAME"))), u"Nom : -.......");

    // Back leaves the judoka's name as it was.
    Tap(*panel, BACK);
    EXPECT_EQ(GetRequestedPanel(), GAME_JUDOKA_PRESENTATION_MENU_PANEL::PANEL_INDEX);
    EXPECT_TRUE(Career().HasDefaultName());
    EXPECT_EQ(TakeSounds().back(), "interface_back");
}

TEST_F(GameCareerEntranceScreensTest, AFreshJudokaChoosesAModelAndAJudokaInUseAsksBeforeLeaving)
{
    // The selection is pinned to model 0, so that the first description is PROFILE_0 and a single
    // step left has to wrap.
    Sequence->SetSetting(PRIMITIVE_NAME("CareerSelectedJudoka"), 0);
    auto panel = LoadScreen<GAME_JUDOKA_PRESENTATION_MENU_PANEL>();
    // The caption of the start button tells the two cases apart: create for a fresh judoka,
    // continue for one in use.
    EXPECT_EQ(GetLabel(*panel, "TEXT_PANEL_START"), "ButtonCreate");
    EXPECT_EQ(GetLabel(*panel, "TEXT_JUDOKA_PROFILE_DESCRIPTION"), "PROFILE_0");
    EXPECT_FALSE(IsShown(*panel, "TEXT_DAN"));
    EXPECT_TRUE(IsShown(*panel, "PANEL_PORTRAIT_PLAYER_SELECTED_GLOW"));
    // Portrait panels count from 1, so panel 1 belongs to model 0, the one selected here.
    EXPECT_FALSE(IsShown(*panel, "PANEL_PORTRAIT_1"));
    EXPECT_EQ(Setting("EnableSaveCareer"), 1);

    // Models wrap 7 <-> 0; the frame is the portrait grown by 13 on every side.
    Tap(*panel, LEFT);
    EXPECT_EQ(panel->GetSelectedModel(), 7);
    EXPECT_EQ(TakeSounds(), SOUNDS{"interface_character_selection"});
    EXPECT_EQ(GetLabel(*panel, "TEXT_JUDOKA_PROFILE_DESCRIPTION"), "PROFILE_7");
    EXPECT_EQ(panel->FindPanel(PRIMITIVE_TEXT("PANEL_PLAYER"))->TextureName.GetCharacters(),
              std::string("select08"));
    // Model 7 has portrait panel 8. A portrait spanning 100 to 164 on one axis must get a frame
    // spanning 87 to 177.
    std::vector<REAL32> portrait =
        GetRectangle(panel->FindIndexedControl(PRIMITIVE_TEXT("PANEL_PORTRAIT_"), 8));
    ExpectRectangle(GetRectangle(panel->FindPanel(PRIMITIVE_TEXT("PANEL_PORTRAIT_PLAYER_SELECTED"))),
                    {portrait[0] - 13.0f, portrait[1] - 13.0f, portrait[2] + 13.0f, portrait[3] + 13.0f});
    // From model 7 the first step right wraps to 0 and the second reaches 1.
    Tap(*panel, RIGHT);
    Tap(*panel, RIGHT);
    EXPECT_EQ(panel->GetSelectedModel(), 1);

    // Validate makes the judoka from model 1 and opens the name entry, the championship reset.
    Sequence->SetSetting(PRIMITIVE_NAME("CareerSelectedChampionship"), 3);
    // The sounds of the two moves are thrown away, so that the check below sees the validate
    // alone.
    TakeSounds();
    Tap(*panel, VALIDATE);
    EXPECT_EQ(GetRequestedPanel(), GAME_JUDOKA_NAME_MENU_PANEL::PANEL_INDEX);
    EXPECT_EQ(TakeSounds(), SOUNDS{"interface_validate"});
    // The chosen model becomes the judoka's head, and the career counts as touched from here on,
    // before a name has been entered.
    EXPECT_EQ(Career().Head, 1);
    EXPECT_TRUE(Career().IsCareerTouched());
    EXPECT_EQ(Setting("CareerSelectedChampionship"), 0);
    EXPECT_EQ(Setting("CareerSelectedChampionshipPosition"), 0);
    EXPECT_EQ(Setting("CareerSelectedJudoka"), 1);

    // A named judoka in use: continue is offered, directions are refused, back asks.
    Career().Name = ToForeign(u"Ana");
    // The judoka lives in the application's profile and outlasts the screen. The new sequence
    // drops the request for the name entry, without which the NO_PANEL checks below would fail.
    panel->Close();
    Sequence = new GAME_MENU_SEQUENCE;
    panel = LoadScreen<GAME_JUDOKA_PRESENTATION_MENU_PANEL>();
    EXPECT_EQ(GetLabel(*panel, "TEXT_PANEL_START"), "ButtonContinue");
    EXPECT_FALSE(IsShown(*panel, "PANEL_PORTRAIT_PLAYER_SELECTED_GLOW"));
    EXPECT_FALSE(IsShown(*panel, "TEXT_JUDOKA_PROFILE_DESCRIPTION"));
    EXPECT_EQ(GetShownText(panel->FindTextBox(PRIMITIVE_TEXT("TEXT_NAME"))), u"Nom : Ana");
    Tap(*panel, UP);
    EXPECT_EQ(TakeSounds(), SOUNDS{"invalid_action"});
    // The question holds the screen: its next frame comes once the message has closed.
    Press(*panel, 0, BACK);
    EXPECT_EQ(panel->GetPendingQuestion(), GAME_JUDOKA_PRESENTATION_MENU_PANEL::QUESTION_Quit);
    EXPECT_EQ(GetRequestedPanel(), GAME_MENU_SEQUENCE::NO_PANEL);
    GAME_MESSAGE_PANEL &message = Application.GetMessagePanel();
    EXPECT_TRUE(message.IsShown()) << "the question is up";

    // No keeps the screen and the judoka; the question is cleared.
    Press(message, 0, VALIDATE);
    ASSERT_FALSE(message.IsShown());
    // The screen acts on the answer in its own frame, which has to be run by hand because the
    // presses above went to the message.
    panel->Update();
    EXPECT_EQ(panel->GetPendingQuestion(), GAME_JUDOKA_PRESENTATION_MENU_PANEL::QUESTION_None);
    EXPECT_EQ(ToU16(Career().Name), u"Ana");
    EXPECT_EQ(GetRequestedPanel(), GAME_MENU_SEQUENCE::NO_PANEL);

    // Yes to a new judoka makes the judoka fresh again, the glow blinking.
    Press(*panel, 0, GAME_JOYPAD::MENU_Y_BUTTON);
    EXPECT_EQ(panel->GetPendingQuestion(), GAME_JUDOKA_PRESENTATION_MENU_PANEL::QUESTION_NewJudoka);
    // The message opens on no, as the validate alone showed above, so left is needed to reach yes.
    Press(message, 0, LEFT);
    Press(message, 0, VALIDATE);
    panel->Update();
    EXPECT_EQ(panel->GetPendingQuestion(), GAME_JUDOKA_PRESENTATION_MENU_PANEL::QUESTION_None);
    // The name is back to its default, and the screen has changed its caption and glow without
    // being loaded again.
    EXPECT_TRUE(Career().HasDefaultName());
    EXPECT_EQ(GetLabel(*panel, "TEXT_PANEL_START"), "ButtonCreate");
    EXPECT_TRUE(IsShown(*panel, "PANEL_PORTRAIT_PLAYER_SELECTED_GLOW"));

    // A judoka not in use opens the save slots to load at once, back to this screen.
    Press(*panel, 0, MENU_X);
    EXPECT_EQ(GetRequestedPanel(), GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL::PANEL_INDEX);
    EXPECT_EQ(Setting("ManageProfileReturnPanelIndex"), GAME_JUDOKA_PRESENTATION_MENU_PANEL::PANEL_INDEX);
    EXPECT_EQ(Setting("ManageProfileMode"), GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL::MODE_Load);
    // No slot is named in advance, so the choice is left to the player on the slots screen.
    EXPECT_EQ(Setting("LoadingMemorySlotIndex"), GAME_MENU_SEQUENCE::NO_SETTING);
    EXPECT_FALSE(message.IsShown());
}

namespace
{
// A save volume whose writes the device refuses while it is told to.
class REFUSING_VOLUME : public SAVED_HARDDISK_VOLUME
{
public:
    // A refusal returns before the base class is reached, so a save file already there keeps its
    // bytes and the caller gets no file.
    INT32 Save(const PRIMITIVE_TEXT &name, INT32 block_count, PERSISTENT_FILE_REF &file) override
    {
        return ItRefuses ? SAVED_RESULT_CODE_Failure : SAVED_HARDDISK_VOLUME::Save(name, block_count, file);
    }
    // The switch is static because GetVolume makes a new volume on each call, and a test has no
    // hold on those objects. It outlives a test, so SetUp and each row of the case table turn it
    // off again.
    static inline bool ItRefuses = false;
};

// The save system of one hard-disk volume that refuses writes on request.
class REFUSING_SAVED_SYSTEM : public SAVED_SYSTEM
{
public:
    INT32 GetVolumeCount(INT32 &volume_count) override
    {
        volume_count = 1;
        return 0;
    }
    // Each call opens a new volume on the output directory. The index is not looked at, since
    // GetVolumeCount announces a single volume.
    INT32 GetVolume(INT32 index, COUNTED_REF_TO_<SAVED_VOLUME> &volume) override
    {
        (void)index;
        COUNTED_REF_TO_<REFUSING_VOLUME> refusing_volume(new REFUSING_VOLUME);
        const INT32 result = refusing_volume->Open(GetOutputDirectoryPath());
        // The caller's reference is set only once the volume has opened; after a failure it keeps
        // what it held, and the local reference lets the new volume go.
        if (result == 0)
            volume = refusing_volume.Get();
        return result;
    }
};

// The save slots over the storage of a folder of the test, the application's long operations
// and message panel stepped as its frames step them.
class GameSaveSlotsScreenTest : public GameCareerEntranceScreensTest
{
protected:
    typedef GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL SLOTS;

    void SetUp() override
    {
        GameCareerEntranceScreensTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function only, so it has to be
        // asked for here before the save system is replaced.
        if (HasFatalFailure())
            return;
        SAVED_SYSTEM::ReplaceInstance(new REFUSING_SAVED_SYSTEM);
        // The path is given to the instance in force, so the replacement has to come first.
        SAVED_SYSTEM::GetInstance().SetOutputDirectoryPath(
            PERSISTENT_DIRECTORY_PATH((SaveFolder.GetName() + "\\").c_str()));
        REFUSING_VOLUME::ItRefuses = false;
        // The last used volume is kept outside the test, so it is put aside here and given back in
        // TearDown. With NO_VALUE a test starts with no volume remembered from an earlier save.
        PreviousLastUsed = GAME_LOAD_SAVE_STATE_CHART::GetLastUsedVolumeIndex();
        GAME_LOAD_SAVE_STATE_CHART::SetLastUsedVolumeIndex(GAME_LONG_OPERATION_STATE_CHART::NO_VALUE);
    }
    void TearDown() override
    {
        GAME_LOAD_SAVE_STATE_CHART::SetLastUsedVolumeIndex(PreviousLastUsed);
        // The test's save system goes before the SaveFolder member, which is destroyed only after
        // TearDown has returned.
        SAVED_SYSTEM::ReplaceInstance(nullptr);
        GameCareerEntranceScreensTest::TearDown();
    }

    // Opens the screen with the wishes its callers leave, then runs its storage scan.
    COUNTED_REF_TO_<SLOTS> OpenSlots(INT32 mode, INT32 return_panel,
                                     INT32 memory_slot = GAME_MENU_SEQUENCE::NO_SETTING)
    {
        // The three settings are how a caller passes its wishes to the screen, so they have to be
        // in place before it loads.
        Sequence->SetSetting(PRIMITIVE_NAME("ManageProfileMode"), mode);
        Sequence->SetSetting(PRIMITIVE_NAME("ManageProfileReturnPanelIndex"), return_panel);
        Sequence->SetSetting(PRIMITIVE_NAME("LoadingMemorySlotIndex"), memory_slot);
        auto slots = LoadScreen<SLOTS>();
        // Loading only starts the scan. Step then runs it to its end and gives the screen the
        // frame in which it leaves the scanning state.
        EXPECT_EQ(slots->GetState(), SLOTS::STATE_Scanning);
        Step(*slots);
        return slots;
    }
    // The application's frames: the long operation alone while it runs (its messages answered
    // with their first choice), then the screen's frame.
    void Step(SLOTS &slots)
    {
        // The order matters: the screen's frame has to come after the operation has ended to find
        // its result.
        FinishLongOperation();
        slots.Update();
    }
    void FinishLongOperation()
    {
        // The limit of 200 frames turns an operation that never ends into a failed check below
        // instead of a hanging test.
        for (INT32 frame = 0; frame < 200 && Application.GetLongOperation() != nullptr; ++frame)
        {
            ReleaseButtons();
            // A message is answered on odd frames only. The even frames between them leave the
            // button up, so frames 1 and 3 are two separate presses and not one held down.
            if (frame % 2 == 1 && Application.GetMessagePanel().IsShown())
                SetButton(0, VALIDATE, 1.0f, 0.0f);
            Application.UpdateLongOperation();
        }
        // The last press is let go here, so that it does not reach the screen's next frame as a
        // validate.
        ReleaseButtons();
        EXPECT_EQ(Application.GetLongOperation(), nullptr);
    }
    // Answers the question on the screen: yes or no, the screen's frame after it has closed.
    void Answer(SLOTS &slots, bool it_is_yes)
    {
        GAME_MESSAGE_PANEL &message = Application.GetMessagePanel();
        ASSERT_TRUE(message.IsShown());
        // The message opens on no; left moves to yes before the validate.
        if (it_is_yes)
            Press(message, 0, LEFT);
        Press(message, 0, VALIDATE);
        ASSERT_FALSE(message.IsShown());
        // This frame is the one in which the screen takes the answer. It may start a new
        // operation, a save or a scan, which is still running when this returns.
        Step(slots);
    }
    // A named judoka of the model stored in the slot, and the profile saved.
    void FillSlot(INT32 slot_index, const char16_t *name, INT32 head)
    {
        // The judoka has to pass through the career's place to reach a slot, so whatever the
        // career held is lost; callers set their own career judoka afterwards.
        Career().InitializeFromCareerProfile(head);
        Career().Name = ToForeign(name);
        Application.GetProfile().SaveCurrentJudoka(slot_index);
        Application.GetProfile().ResetCurrentJudoka();
        Application.StartSaveOperation(0, 0);
        FinishLongOperation();
        // The result must be 0, or the rows that expect a stored judoka would start from nothing.
        ASSERT_EQ(Application.LastOperationResult, 0);
        // The slots in memory are emptied after the write, which leaves the file as the only
        // holder of the judoka: a screen that shows it must have read the storage.
        Application.GetProfile().ResetAllSlots();
    }
    std::string GetSaveBytes() const { return SaveFolder.ReadFile("diza.sav"); }

    // In capitals, as the game's own save folder: the volume's remount misses a lower-case one.
    TEST_FOLDER SaveFolder{"SAVE_SLOTS_SAVES"};
    INT32 PreviousLastUsed = 0;
};
} // namespace

TEST_F(GameSaveSlotsScreenTest, TheSlotArgumentAndTheSelectionKeepTheirBounds)
{
    // Profile judoka slot 1 is stored in storage slot 0.
    const struct
    {
        INT32 MemorySlot, StorageSlot;
    } SLOT_TABLE[] = {{GAME_MENU_SEQUENCE::NO_SETTING, GAME_MENU_SEQUENCE::NO_SETTING}, {0, 0}, {1, 0}};
    for (const auto &slot : SLOT_TABLE)
    {
        auto slots = OpenSlots(SLOTS::MODE_Load, GAME_MAIN_MENU_PANEL::PANEL_INDEX, slot.MemorySlot);
        // The setting counts one above the storage: 1 gives 0, while 0 stays 0 instead of falling
        // to -1, and NO_SETTING passes through unchanged.
        EXPECT_EQ(slots->GetStorageSlot(), slot.StorageSlot) << slot.MemorySlot;
        EXPECT_EQ(slots->GetState(), SLOTS::STATE_Idle) << "the scan of an empty storage";
        EXPECT_TRUE(IsShown(*slots, "TEXT_ROOT"));
        // The screen is closed before the next turn of the loop loads another one.
        slots->Close();
    }

    auto slots = OpenSlots(SLOTS::MODE_Save, GAME_JUDOKA_PRESENTATION_MENU_PANEL::PANEL_INDEX);
    // An empty slot uses its first line alone, for the word itself, and hides the second.
    EXPECT_EQ(GetShownText(slots->FindTextBox(PRIMITIVE_TEXT("TEXT_SAVE_3_LINE_0"))), Translate("Empty"));
    EXPECT_FALSE(IsShown(*slots, "TEXT_SAVE_3_LINE_1"));
    TakeSounds();
    // The rows run on from one another. Unlike the letter grid the list does not wrap: up at slot
    // 0 and down at slot 5 leave the selection where it is, and a press that moves nothing makes
    // no sound.
    const struct
    {
        INT32 Button, Slot;
        const char *Sound;
    } MOVE_TABLE[] = {{UP, 0, nullptr},
                      {DOWN, 1, "interface_list_box_change"},
                      {DOWN, 2, "interface_list_box_change"},
                      {DOWN, 3, "interface_list_box_change"},
                      {DOWN, 4, "interface_list_box_change"},
                      {DOWN, 5, "interface_list_box_change"},
                      {DOWN, 5, nullptr},
                      {UP, 4, "interface_list_box_change"}};
    for (const auto &move : MOVE_TABLE)
    {
        Tap(*slots, move.Button);
        EXPECT_EQ(slots->GetSelectedSlot(), move.Slot);
        EXPECT_EQ(TakeSounds(), move.Sound != nullptr ? SOUNDS{move.Sound} : SOUNDS{});
    }
}

// Each row stores Ana in slot 1, scans, selects a slot, presses one button, lets any operation
// end, answers any question, and then compares the screen, the file and the slot with the row.
TEST_F(GameSaveSlotsScreenTest, EachStateAnswersAsTheStorageAndThePlayerSay)
{
    enum ANSWER
    {
        NONE,
        YES,
        NO
    };
    constexpr INT32 NO_PANEL = GAME_MENU_SEQUENCE::NO_PANEL,
                    CAREER = GAME_JUDOKA_PRESENTATION_MENU_PANEL::PANEL_INDEX;
    // Slot 1 holds a saved judoka, slot 0 is empty; the career's screen opens the slots with a
    // named career judoka to save.
    const struct
    {
        const char *Name;
        INT32 Mode;
        INT32 Slot;
        INT32 Button;
        // The first damages slot 1 in memory after the scan; the second makes the device refuse
        // writes once the row's own setup has been written.
        bool ItBreaksSlot, ItRefusesWrites;
        // This is the state right after the press, before a long operation has had a frame.
        INT32 StateAfterPress;
        const char *Sound;
        // The name of the question's text, or null where no question may be up.
        const char *Question;
        ANSWER Answer;
        // This is the state once operations and answer are through; the row that ends in scanning
        // is left with its new scan still to run.
        INT32 FinalState;
        INT32 RequestedPanel;
        // Tells whether the save file differs from the one the setup wrote.
        bool ItWrites;
        // The name found in the chosen slot at the end, empty for a slot that reads as unused.
        const char16_t *SlotNameAfter;
    } CASE_TABLE[] = {
        {"an empty slot is not loaded", SLOTS::MODE_Load, 0, VALIDATE, false, false, SLOTS::STATE_Idle,
         "invalid_action", nullptr, NONE, SLOTS::STATE_Idle, NO_PANEL, false, u""},
        {"a slot failing its check reads as empty", SLOTS::MODE_Load, 1, VALIDATE, true, false,
         SLOTS::STATE_Idle, "invalid_action", nullptr, NONE, SLOTS::STATE_Idle, NO_PANEL, false, u""},
        {"a load returns to the career", SLOTS::MODE_Load, 1, VALIDATE, false, false, SLOTS::STATE_Loaded,
         nullptr, nullptr, NONE, SLOTS::STATE_Idle, CAREER, false, u"Ana"},
        {"back while loading, yes returns", SLOTS::MODE_Load, 0, BACK, false, false, SLOTS::STATE_CancelAsked,
         nullptr, "ConfirmCancelLoad", YES, SLOTS::STATE_Idle, CAREER, false, u""},
        {"a save into an empty slot returns", SLOTS::MODE_Save, 0, VALIDATE, false, false,
         SLOTS::STATE_Saving, nullptr, nullptr, NONE, SLOTS::STATE_Idle, CAREER, true, u"Ben"},
        {"an overwrite refused writes nothing", SLOTS::MODE_Save, 1, VALIDATE, false, false,
         SLOTS::STATE_OverwriteAsked, nullptr, "ConfirmOverwriteProfile", NO, SLOTS::STATE_Idle, NO_PANEL,
         false, u"Ana"},
        {"an overwrite accepted writes", SLOTS::MODE_Save, 1, VALIDATE, false, false,
         SLOTS::STATE_OverwriteAsked, nullptr, "ConfirmOverwriteProfile", YES, SLOTS::STATE_Idle, CAREER,
         true, u"Ben"},
        {"a failed save empties the slot and asks to cancel", SLOTS::MODE_Save, 0, VALIDATE, false, true,
         SLOTS::STATE_Saving, nullptr, "ConfirmCancelSave", YES, SLOTS::STATE_Idle, CAREER, false, u""},
        {"back while saving, no scans again", SLOTS::MODE_Save, 0, BACK, false, false,
         SLOTS::STATE_CancelAsked, nullptr, "ConfirmCancelSave", NO, SLOTS::STATE_Scanning, NO_PANEL, false,
         u""},
    };
    for (const auto &row : CASE_TABLE)
    {
        SCOPED_TRACE(row.Name);
        // A new sequence carries neither the panel request nor the settings of the row before.
        Sequence = new GAME_MENU_SEQUENCE;
        // The refusal has to be lifted before FillSlot, whose own write would fail after a row
        // that set it.
        REFUSING_VOLUME::ItRefuses = false;
        FillSlot(1, u"Ana", 3);
        const std::string saved_bytes = GetSaveBytes();
        // The career holds Ben and the slot Ana, so the name found at the end tells which way the
        // data went: a load brings Ana into the career, a save puts Ben into the slot.
        Career().InitializeFromCareerProfile(2);
        Career().Name = ToForeign(u"Ben");
        auto slots = OpenSlots(row.Mode, CAREER);
        ASSERT_EQ(slots->GetState(), SLOTS::STATE_Idle);
        ASSERT_FALSE(Application.GetProfile().IsSlotUnused(1)) << "the scan read the storage";
        // Flipping the eight bits of a byte is certain to change it, 0x00 to 0xFF for instance, so
        // the slot no longer matches its check. It comes after the scan, which would overwrite the
        // damage.
        if (row.ItBreaksSlot)
            Application.GetProfile().GetSlotData(1)[0] ^= 0xFF;
        // Set only now, the refusal meets the write started by the press and not the one in
        // FillSlot.
        REFUSING_VOLUME::ItRefuses = row.ItRefusesWrites;
        // The loop ends because the table uses slots 0 and 1 only, which the list can reach from
        // either side.
        while (slots->GetSelectedSlot() != row.Slot)
            Tap(*slots, row.Slot > slots->GetSelectedSlot() ? DOWN : UP);
        TakeSounds();
        // The screen's frames stop while a question is up, as the application's do.
        Press(*slots, 0, row.Button);
        EXPECT_EQ(slots->GetState(), row.StateAfterPress);
        EXPECT_EQ(TakeSounds(), row.Sound != nullptr ? SOUNDS{row.Sound} : SOUNDS{});
        // A load or a save shows its outcome one frame later: the step runs the write, if there is
        // one, then lets the screen ask for the career or put up its question.
        if (row.StateAfterPress == SLOTS::STATE_Loaded || row.StateAfterPress == SLOTS::STATE_Saving)
            Step(*slots);
        // In the refused save the question appears only after the step above; in the other rows
        // that have one, the press itself raised it.
        EXPECT_EQ(GetQuestion(), row.Question != nullptr ? Translate(row.Question) : u"");
        if (row.Answer != NONE)
        {
            Answer(*slots, row.Answer == YES);
            // Yes to an overwrite only starts the save in the frame that Answer runs, so one more
            // step is needed to write it and return.
            if (slots->GetState() == SLOTS::STATE_Saving)
                Step(*slots);
        }
        EXPECT_EQ(slots->GetState(), row.FinalState);
        EXPECT_EQ(GetRequestedPanel(), row.RequestedPanel);
        EXPECT_EQ(GetSaveBytes() != saved_bytes, row.ItWrites);
        // The slot is read into a judoka of its own, so that the career's judoka stays as the
        // screen left it for the check below.
        COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> judoka(new GAME_JUDOKA_CONFIGURATION);
        Application.GetProfile().ReadJudokaConfiguration(*judoka, row.Slot);
        EXPECT_EQ(judoka->HasDefaultName() ? u"" : ToU16(judoka->Name), row.SlotNameAfter);
        // The cancelled load also returns to the career, but with nothing loaded; the test on the
        // button keeps it out.
        if (row.Mode == SLOTS::MODE_Load && row.RequestedPanel == CAREER && row.Button == VALIDATE)
        {
            EXPECT_EQ(ToU16(Career().Name), u"Ana") << "loaded into the career";
            EXPECT_TRUE(Career().IsCareerTouched());
        }
        // The row that answers no leaves a new scan running, which has to end before the screen
        // closes and the file is removed.
        if (slots->GetState() == SLOTS::STATE_Scanning)
            FinishLongOperation();
        slots->Close();
        // Slots, career judoka and file are cleared, so that no row finds what an earlier one
        // saved.
        Application.GetProfile().ResetAllSlots();
        Application.GetProfile().ResetCurrentJudoka();
        std::filesystem::remove(SaveFolder.GetPosixPath("diza.sav"));
    }
}
