/*
 * Tests how a panel loads its layout, reads the pads and answers its controls, how the menu
 * sequence switches panels made by the factory, and how the menu music and the module entries
 * behave. Pad buttons set by hand go through the panel's Update into one shared input record; a
 * list moved by it sends a message, which plays a sound and reaches the panel's handler. A request
 * to the sequence waits for its Update, except closing, which acts at once. The font pool, sound
 * banks and music manager are global, so the fixture puts them back after each test.
 */
#include "COMMON/EXECUTION/game_input.h"
#include "COMMON/PRESENTATION/PANEL/game_attract_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_joypad_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_keyboard_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_lessons_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_main_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_menu_panel_entry.h"
#include "COMMON/PRESENTATION/PANEL/game_music_manager.h"
#include "COMMON/PRESENTATION/PANEL/game_options_audio_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_options_language_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_options_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_options_video_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_technique_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_training_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_tutorial_menu_panel.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "HOST/TEST/host_sound_test_file.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/TEST/script_preprocessor_test_support.h"
#include "MEDIA/COMMON/AUDIO/audio_sound_bank.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"
#include "MEDIA/COMMON/DISPLAY/display_dropdown_list.h"
#include "MEDIA/COMMON/DISPLAY/display_input_data.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_data.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_pool.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "WORLD/COMMON/INPUT/TEST/input_test_device_layer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// A menu of three lines with the focus, a hidden second list, a drop-down list and numbered
// portraits, one of them numbered -2.
const char *const CONTROLS_FILE = "define\n"
                                  "    GUI\n"
                                  "        PANEL_BACK\n"
                                  "            POSITION\n"
                                  "                Left = 0\n"
                                  "                Right = 640\n"
                                  "                Top = 0\n"
                                  "                Bottom = 480\n"
                                  "        LISTBOX_MENU\n"
                                  "            Parent = \"PANEL_BACK\"\n"
                                  "            POSITION\n"
                                  "                Left = 100\n"
                                  "                Right = 300\n"
                                  "                Top = 100\n"
                                  "                Bottom = 300\n"
                                  "            FONT\n"
                                  "                Name = \"panel_font\"\n"
                                  "                Size = 16\n"
                                  "                Color = (255, 255, 255, 255)\n"
                                  "        LISTBOX_HIDDEN\n"
                                  "            Parent = \"PANEL_BACK\"\n"
                                  "            POSITION\n"
                                  "                Left = 300\n"
                                  "                Right = 400\n"
                                  "                Top = 100\n"
                                  "                Bottom = 300\n"
                                  "            FONT\n"
                                  "                Name = \"panel_font\"\n"
                                  "                Size = 16\n"
                                  "                Color = (255, 255, 255, 255)\n"
                                  "        PANEL_PORTRAIT_3\n"
                                  "            Parent = \"PANEL_BACK\"\n"
                                  "            POSITION\n"
                                  "                Left = 0\n"
                                  "                Right = 10\n"
                                  "                Top = 0\n"
                                  "                Bottom = 10\n"
                                  "        PANEL_PORTRAIT_-2\n"
                                  "            Parent = \"PANEL_BACK\"\n"
                                  "            POSITION\n"
                                  "                Left = 0\n"
                                  "                Right = 10\n"
                                  "                Top = 0\n"
                                  "                Bottom = 10\n"
                                  "        DROPDOWNLIST_CHOICE\n"
                                  "            Parent = \"PANEL_BACK\"\n"
                                  "            POSITION\n"
                                  "                Left = 400\n"
                                  "                Right = 500\n"
                                  "                Top = 100\n"
                                  "                Bottom = 300\n"
                                  "            FONT\n"
                                  "                Name = \"panel_font\"\n"
                                  "                Size = 16\n"
                                  "                Color = (255, 255, 255, 255)\n";
// Laid over the controls file by control name. It gives LISTBOX_MENU the pad focus, so that a
// direction moves it, and three items to each list, a count the controls file does not set.
const char *const SPECIFICS_FILE = "define\n"
                                   "    GUI\n"
                                   "        LISTBOX_MENU\n"
                                   "            HasJoypadFocus = true\n"
                                   "            ItemCount = 3\n"
                                   "        LISTBOX_HIDDEN\n"
                                   "            ItemCount = 3\n";

// A font "panel_font" of native size 16 with the letter 'a'.
COUNTED_REF_TO_<GRAPHIC_FONT> MakePanelFont()
{
    COUNTED_REF_TO_<GRAPHIC_FONT> font(new GRAPHIC_FONT());
    font->FontData = new GRAPHIC_FONT_DATA();
    font->FontData->Size = MATH_VECTOR_2(0.2f, 0.4f);
    // Equal to the Size the layout's FONT sections ask for, as is the size given in the file
    // description below.
    font->FontData->CharacterPixelHeight = 16;
    GRAPHIC_FONT_CHARACTER_DATA data;
    data.TextureCoordinates = GEOMETRIC_RECTANGLE(MATH_VECTOR_2(0.0f, 0.0f), MATH_VECTOR_2(0.5f, 0.25f));
    data.Advance = 30.0f;
    // The table is keyed by the character code, and 'a' is the one glyph the font has.
    font->FontData->CharacterTable.Insert(new GRAPHIC_FONT_CHARACTER_TABLE::NODE_TYPE(data, UINT16('a')));
    // The layout finds the font by this name and size, so both have to agree with the FONT
    // sections of CONTROLS_FILE.
    font->SetFileDescription(16, PRIMITIVE_TEXT("panel_font"), PRIMITIVE_TEXT());
    return font;
}

// A panel of the test layout that records the messages reaching its handler.
class RECORDING_PANEL : public GAME_PANEL
{
public:
    // The names have to match the files the fixture writes in SetUp, or Load finds no layout.
    RECORDING_PANEL()
    {
        SetLayoutFileNames(PRIMITIVE_TEXT("panel_test_gui.txt"),
                           PRIMITIVE_TEXT("panel_test_specifics_gui.txt"));
    }
    void OnLoaded() override { ++LoadedCount; }
    void OnClosing() override { ++ClosingCount; }
    // Called for visible controls whose names were given to AddMessageControl; the tests compare
    // the recorded lines word for word.
    void OnControlMessage(DISPLAY_CONTROL *control, const DISPLAY_MESSAGE &message, INT32 first,
                          INT32 second) override
    {
        // Control name, message number and the two values: a selection moved in the menu list with
        // the values 0 and 1 becomes "LISTBOX_MENU 1 0 1".
        Messages.push_back(std::string(control->Name.GetCharacters()) + " " + std::to_string(message) + " " +
                           std::to_string(first) + " " + std::to_string(second));
    }

    // This and ClosingCount let a test see that each hook runs once for a Load or a Close.
    INT32 LoadedCount = 0;
    INT32 ClosingCount = 0;
    std::vector<std::string> Messages;
};

// The test layout and a sound bank "interface" with the list sound beside a bank "bout" in a
// mounted folder, a font pool with the layout's font, the audio system on the null driver and a
// game input of two pads over the scripted device layer; all put back after.
class GamePanelTest : public testing::Test
{
protected:
    // Runs once, before any test loads a layout. A derived fixture with its own SetUpTestSuite
    // hides this one and has to call it.
    static void SetUpTestSuite() { PARSED_GRAMMAR::DefineReadyMadeRules(); }

    // The files, fonts and banks are put in place before the panel is made; the panel is left
    // unloaded, so that each test can set it up before calling Load.
    void SetUp() override
    {
        // Chooses OpenAL Soft's silent driver, so it must come before the audio system is first
        // asked for. The last argument, 0, leaves a value already in the environment alone.
        setenv("ALSOFT_DRIVERS", "null", 0);
        // Drops errors left by earlier tests, so that the check at the end of TearDown sees this
        // test's alone.
        ClearPendingError();
        Folder.Write("panel_test_gui.txt", CONTROLS_FILE);
        Folder.Write("panel_test_specifics_gui.txt", SPECIFICS_FILE);
        Folder.Write("panel_tone.wav", MakeTestWave(22050, 1, 16, 2205));
        // Both banks define the list sound under the same name, so the bank that is active decides
        // which one plays. The music comes after the second bank's header and so belongs to
        // "interface".
        Folder.Write("panel_banks.txt",
                     "bank bout sound interface_list_box_change sample \"panel_tone\"\n"
                     "bank interface sound interface_list_box_change sample \"panel_tone\"\n"
                     "sound main_menu_music sample \"panel_tone\"\n");
        // The reference has to be taken before the pool is replaced, or nothing here would keep
        // the old one alive until TearDown.
        if (GRAPHIC_FONT_POOL::HasInstance())
            SavedFontPool = &GRAPHIC_FONT_POOL::GetInstance();
        GRAPHIC_FONT_POOL::SetInstance(new GRAPHIC_FONT_POOL);
        GRAPHIC_FONT_POOL::GetInstance().AddFont(MakePanelFont().Get());
        Audio = AUDIO_SYSTEM::GetInstance();
        ASSERT_NE(Audio, nullptr);
        // Banks loaded by others stay below this index. The two of the test become FirstBank,
        // "bout", and FirstBank + 1, "interface".
        FirstBank = Audio->SoundPool.Banks.GetItemCount();
        Audio->LoadSoundBankFile(PRIMITIVE_TEXT("panel_banks.txt"), PRIMITIVE_TEXT(""));
        ASSERT_EQ(Audio->SoundPool.Banks.GetItemCount(), FirstBank + 2);
        // The wrong bank is made active on purpose, so that a test can see Load turn it off.
        Audio->SoundPool.ActivateBank(FirstBank);
        Input = new GAME_INPUT;
        Input->Initialize(nullptr, 2);
        ASSERT_EQ(Input->GetJoypadCount(), 2);
        Panel = new RECORDING_PANEL;
    }
    void TearDown() override
    {
        // Some tests have closed the panel themselves, so only one that is still loaded is closed
        // here.
        if (Panel->GetUserInterface() != nullptr)
            Panel->Close();
        Panel.Reset();
        GAME_MUSIC_MANAGER &music = GAME_MUSIC_MANAGER::GetInstance();
        music.StopMusic();
        // StopMusic changes nothing when no sound is playing, so a name left by a test would stay
        // in the manager; playing the empty name clears it.
        music.PlayMusic(PRIMITIVE_NAME());
        Input.Reset();
        // The sounds play samples of the test's banks, so they go before the banks are deactivated
        // and cut off.
        Audio->RemoveAllSounds();
        for (INT32 index = FirstBank; index < Audio->SoundPool.Banks.GetItemCount(); ++index)
            Audio->SoundPool.DeactivateBank(index);
        // Cuts the table back to the banks that were there before SetUp.
        Audio->SoundPool.Banks.SetItemCount(FirstBank);
        if (SavedFontPool.IsNull())
            GRAPHIC_FONT_POOL::SetInstance(nullptr);
        else
            GRAPHIC_FONT_POOL::SetInstance(SavedFontPool.Get());
        // An error nobody has taken fails the test, whichever step raised it.
        EXPECT_EQ(TakePendingErrorMessage(), "");
    }

    // The control of the loaded layout.
    DISPLAY_CONTROL &Find(const char *name)
    {
        DISPLAY_CONTROL *control = Panel->GetUserInterface()->FindControlByName(PRIMITIVE_TEXT(name));
        EXPECT_NE(control, nullptr) << name;
        // Stands in for a control that was not found: the test is already marked as failed, and
        // the caller still gets something it can use.
        static DISPLAY_CONTROL none;
        return control != nullptr ? *control : none;
    }
    // Sets the value and the previous value of the pad's button.
    void SetButton(INT32 pad_index, INT32 button_index, REAL32 value, REAL32 previous_value)
    {
        // The two values make the button's state: 1 after 0 is just pressed, 1 after 1 is held, 0
        // after 1 is just released. They stay as set until the next call.
        INPUT_BUTTON &button = *Input->GetTableJoypad(pad_index)->GetButton(button_index);
        button.Value = value;
        button.PreviousValue = previous_value;
    }
    // Tests compare this count before and after a step, since sounds from earlier steps may still
    // be listed.
    INT32 GetSoundCount() const { return Audio->Sounds.GetItemCount(); }

    SCRIPT_PREPROCESSOR_TEST_FOLDER Folder;
    INPUT_TEST_SCRIPT Script;
    // Declared after Script, which it is built on, and before Input, so that the scripted devices
    // are there for as long as the input is.
    INPUT_TEST_DEVICE_LAYER_SCOPE LayerScope{Script};
    COUNTED_REF_TO_<GAME_INPUT> Input;
    // Null when there was no pool before the test; TearDown then sets the instance back to none.
    COUNTED_REF_TO_<GRAPHIC_FONT_POOL> SavedFontPool;
    AUDIO_SYSTEM *Audio = nullptr;
    INT32 FirstBank = 0;
    COUNTED_REF_TO_<RECORDING_PANEL> Panel;
};
} // namespace

TEST_F(GamePanelTest, LoadWiresTheLayoutAndCloseTakesItDown)
{
    COUNTED_REF_TO_<GAME_MENU_SEQUENCE> sequence(new GAME_MENU_SEQUENCE);
    // Given before Load here; another test adds a name afterwards, which works as well.
    Panel->AddMessageControl(PRIMITIVE_TEXT("LISTBOX_MENU"));
    Panel->Load(sequence.Get());
    DISPLAY_USER_INTERFACE *user_interface = Panel->GetUserInterface();
    ASSERT_NE(user_interface, nullptr);
    EXPECT_EQ(Panel->LoadedCount, 1);
    EXPECT_EQ(Panel->GetMenuSequence(), sequence.Get());
    // Load clears this on the root control.
    EXPECT_FALSE(user_interface->RootControl->UseNonFocusColor);
    EXPECT_EQ(static_cast<DISPLAY_LIST_BOX &>(Find("LISTBOX_MENU")).ItemTable.GetItemCount(), 3)
        << "the specifics file is applied";
    // SetUp made this bank active, so only Load can have turned it off.
    EXPECT_FALSE(Audio->SoundPool.Banks[FirstBank]->ItIsActive) << "the other bank is deactivated";
    EXPECT_TRUE(Audio->SoundPool.Banks[FirstBank + 1]->ItIsActive);
    // Load hooks every control to the panel: the callback brings its messages in, and the owner
    // leads back to the interface.
    for (INT32 index = 0; index < user_interface->ControlTable.GetItemCount(); ++index)
    {
        EXPECT_TRUE(user_interface->ControlTable[index]->MessageCallbackProcedure.IsSet());
        EXPECT_EQ(user_interface->ControlTable[index]->OwnerUserInterface.Get(), user_interface);
    }
    // Sounds are kept by the name of the control's type, not of the control, so one entry serves
    // every list box.
    const GAME_PANEL::CONTROL_SOUND *sound = Panel->FindControlSound(PRIMITIVE_TEXT("DISPLAY_LIST_BOX"));
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->Kind, DISPLAY_MESSAGE_SelectionMoved);
    EXPECT_STREQ(sound->SoundName.GetCharacters(), "interface_list_box_change");

    // Show and Hide touch the shown list only on a change.
    const INT32 shown_count = DISPLAY_USER_INTERFACE::GetShownUserInterfaceCount();
    // Called twice on purpose: if the second call counted, the total would rise by 2, and one Hide
    // would not bring it back.
    Panel->Show();
    Panel->Show();
    EXPECT_TRUE(Panel->IsShown());
    EXPECT_EQ(DISPLAY_USER_INTERFACE::GetShownUserInterfaceCount(), shown_count + 1);
    Panel->Hide();
    Panel->Hide();
    EXPECT_FALSE(Panel->IsShown());
    EXPECT_EQ(DISPLAY_USER_INTERFACE::GetShownUserInterfaceCount(), shown_count);

    Panel->Show();
    // Keeps the interface alive past Close, so that its controls can still be looked at below.
    DISPLAY_USER_INTERFACE_REF kept(user_interface);
    // Closed while shown: Close has to take the interface off the shown list itself, without a
    // Hide before it.
    Panel->Close();
    EXPECT_EQ(Panel->ClosingCount, 1);
    EXPECT_FALSE(Panel->IsShown());
    EXPECT_EQ(DISPLAY_USER_INTERFACE::GetShownUserInterfaceCount(), shown_count);
    EXPECT_EQ(Panel->GetUserInterface(), nullptr);
    EXPECT_EQ(Panel->GetMenuSequence(), nullptr);
    // The names to report belong to one loading and are dropped by Close, so a panel loaded again
    // needs them added again.
    EXPECT_FALSE(Panel->HandlesMessagesOf(PRIMITIVE_TEXT("LISTBOX_MENU")));
    EXPECT_NE(Panel->FindControlSound(PRIMITIVE_TEXT("DISPLAY_LIST_BOX")), nullptr) << "the sounds stay";
    for (INT32 index = 0; index < kept->ControlTable.GetItemCount(); ++index)
    {
        // A callback left on a control would still lead to a panel that no longer has this
        // interface.
        EXPECT_FALSE(kept->ControlTable[index]->MessageCallbackProcedure.IsSet());
        EXPECT_EQ(kept->ControlTable[index]->OwnerUserInterface.Get(), nullptr);
    }

    // A closed panel loads again.
    Panel->Load(nullptr);
    EXPECT_NE(Panel->GetUserInterface(), nullptr);
    // The old interface is still held by kept, so a different address really means a new one.
    EXPECT_NE(Panel->GetUserInterface(), kept.Get());
}

TEST_F(GamePanelTest, FindersAnswerTheControlOfTheNameAndType)
{
    Panel->Load(nullptr);
    // The number is written after the prefix with its sign, so -2 looks for "PANEL_PORTRAIT_-2".
    // 30 makes sure that "PANEL_PORTRAIT_3" is not taken for a name that merely begins alike.
    const struct
    {
        INT32 Index;
        const char *Name;
    } cases[] = {{3, "PANEL_PORTRAIT_3"}, {-2, "PANEL_PORTRAIT_-2"}, {4, nullptr}, {30, nullptr}};
    for (const auto &test_case : cases)
    {
        DISPLAY_CONTROL *control =
            Panel->FindIndexedControl(PRIMITIVE_TEXT("PANEL_PORTRAIT_"), test_case.Index);
        if (test_case.Name == nullptr)
            EXPECT_EQ(control, nullptr) << test_case.Index;
        else
            EXPECT_EQ(control, &Find(test_case.Name)) << test_case.Index;
    }
    EXPECT_EQ(Panel->FindPanel(PRIMITIVE_TEXT("PANEL_BACK")), &Find("PANEL_BACK"));
    // The control exists but is of another type, and the answer is the same null as for a name
    // nobody has.
    EXPECT_EQ(Panel->FindProgressBar(PRIMITIVE_TEXT("LISTBOX_MENU")), nullptr) << "not a progress bar";
    EXPECT_EQ(Panel->FindTextBox(PRIMITIVE_TEXT("PANEL_BACK")), nullptr);
    EXPECT_EQ(Panel->FindProgressBar(PRIMITIVE_TEXT("NOBODY")), nullptr);
}

TEST_F(GamePanelTest, ThePadsFillTheSharedRecordOnePadAfterTheOther)
{
    Panel->Load(nullptr);
    Panel->GetUserInterface()->RootControl->ItIsVisible = false;
    constexpr INT32 UP = GAME_JOYPAD::MENU_UP_BUTTON, DOWN = GAME_JOYPAD::MENU_DOWN_BUTTON,
                    LEFT = GAME_JOYPAD::MENU_LEFT_BUTTON, RIGHT = GAME_JOYPAD::MENU_RIGHT_BUTTON,
                    VALIDATE = GAME_JOYPAD::VALIDATE_BUTTON, START = GAME_JOYPAD::START_BUTTON;
    // One button of one pad, with its value now and in the frame before.
    struct PRESS
    {
        INT32 Pad, Button;
        REAL32 Value, PreviousValue;
    };
    // Within one pad the directions rank up, down, left, right, and the first one pressed is the
    // only one that counts. Up is vertical 1 and down -1, left is horizontal -1 and right 1.
    const struct
    {
        const char *Name;
        bool UsesFirst, UsesSecond;
        std::vector<PRESS> Presses;
        INT32 Horizontal, Vertical;
        // Start counts as validate only when it is let go: its press leaves both flags false, its
        // release sets JustReleased.
        bool JustPressed, JustReleased;
    } cases[] = {
        {"nothing", true, false, {}, 0, 0, false, false},
        {"up wins over the others",
         true,
         false,
         {{0, RIGHT, 1, 0}, {0, LEFT, 1, 0}, {0, UP, 1, 0}},
         0,
         1,
         false,
         false},
        {"down before left", true, false, {{0, LEFT, 1, 0}, {0, DOWN, 1, 0}}, 0, -1, false, false},
        {"left before right", true, false, {{0, RIGHT, 1, 0}, {0, LEFT, 1, 0}}, -1, 0, false, false},
        {"right", true, false, {{0, RIGHT, 1, 0}}, 1, 0, false, false},
        {"validate pressed", true, false, {{0, VALIDATE, 1, 0}}, 0, 0, true, false},
        {"validate held", true, false, {{0, VALIDATE, 1, 1}}, 0, 0, false, false},
        {"validate released", true, false, {{0, VALIDATE, 0, 1}}, 0, 0, false, true},
        {"start released", true, false, {{0, START, 0, 1}}, 0, 0, false, true},
        {"start pressed", true, false, {{0, START, 1, 0}}, 0, 0, false, false},
        {"the second pad unused", true, false, {{1, DOWN, 1, 0}, {1, VALIDATE, 1, 0}}, 0, 0, false, false},
        {"the second pad alone", false, true, {{0, UP, 1, 0}, {1, DOWN, 1, 0}}, 0, -1, false, false},
        {"the second pad last", true, true, {{0, UP, 1, 0}, {1, LEFT, 1, 0}}, -1, 0, false, false},
        {"a second pad without direction keeps the first's",
         true,
         true,
         {{0, UP, 1, 0}, {1, VALIDATE, 1, 0}},
         0,
         1,
         true,
         false},
    };
    for (const auto &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        for (INT32 pad = 0; pad < 2; ++pad)
            for (INT32 button = GAME_JOYPAD::MENU_LEFT_BUTTON; button <= GAME_JOYPAD::VALIDATE_BUTTON;
                 ++button)
                SetButton(pad, button, 0.0f, 0.0f);
        // A frame with every button up ends the pads' menu repeats.
        Panel->Update();
        for (const PRESS &press : test_case.Presses)
            SetButton(press.Pad, press.Button, press.Value, press.PreviousValue);
        // Set anew in each pass, since the flags decide which pads the next Update reads into the
        // record.
        Panel->UsesFirstJoypad = test_case.UsesFirst;
        Panel->UsesSecondJoypad = test_case.UsesSecond;
        // One record for all panels, so whatever the last Update wrote is still in it.
        DISPLAY_INPUT_DATA &record = GAME_PANEL::GetSharedInputData();
        // Stale values that no case may keep: in the "nothing" case all of them have to be cleared
        // by the Update, not merely left unwritten.
        record.ValidateIsJustPressed = record.ValidateIsJustReleased = true;
        record.HorizontalDirection = 1;
        // The pads are read in turn. With both in use, up on the first gives 0 and 1, then left on
        // the second replaces the pair with -1 and 0; a second pad that only presses validate
        // leaves 0 and 1 standing.
        Panel->Update();
        EXPECT_EQ(record.HorizontalDirection, test_case.Horizontal);
        EXPECT_EQ(record.VerticalDirection, test_case.Vertical);
        EXPECT_EQ(record.ValidateIsJustPressed, test_case.JustPressed);
        EXPECT_EQ(record.ValidateIsJustReleased, test_case.JustReleased);
    }

    // With its input disabled the panel leaves the record as it stands.
    SetButton(0, UP, 1.0f, 0.0f);
    Panel->UsesFirstJoypad = true;
    Panel->GetUserInterface()->InputIsDisabled = true;
    DISPLAY_INPUT_DATA &record = GAME_PANEL::GetSharedInputData();
    record.Clear();
    // A mark to recognise: had the Update filled the record, the up button set above would have
    // turned it into horizontal 0 and vertical 1.
    record.HorizontalDirection = -1;
    Panel->Update();
    EXPECT_EQ(record.HorizontalDirection, -1);
    EXPECT_EQ(record.VerticalDirection, 0);
}

TEST_F(GamePanelTest, TheMenuRepeatRunsOnBothPadsUnlessTheInputIsDisabled)
{
    // The pads' repeat reads the main frame clock.
    const bool it_starts_the_clock = GRAPHIC_SYSTEM::GetMainFrameClock() == nullptr;
    // Only when no clock runs yet; the test then shuts the graphic system down again at its end.
    if (it_starts_the_clock)
        GRAPHIC_SYSTEM::StartMainTarget();
    Panel->Load(nullptr);
    Panel->GetUserInterface()->RootControl->ItIsVisible = false;
    Panel->UsesFirstJoypad = true;
    // The second pad is left unread on purpose, and its repeat is the one watched below.
    Panel->UsesSecondJoypad = false;
    GAME_JOYPAD &second_pad = *Input->GetTableJoypad(1);
    // Disabled, the panel does not even move the repeat on.
    Panel->GetUserInterface()->InputIsDisabled = true;
    // Down stays pressed over the next two Updates, so that the input flag is the only thing that
    // changes between them.
    SetButton(1, GAME_JOYPAD::MENU_DOWN_BUTTON, 1.0f, 0.0f);
    Panel->Update();
    EXPECT_EQ(second_pad.GetRepeatButton(), NO_INDEX);
    // Enabled, the repeat of the pad it does not read moves on too.
    Panel->GetUserInterface()->InputIsDisabled = false;
    Panel->Update();
    EXPECT_EQ(second_pad.GetRepeatButton(), GAME_JOYPAD::MENU_DOWN_BUTTON);
    // Letting the button go ends the repeat, and the pad answers NO_INDEX again.
    SetButton(1, GAME_JOYPAD::MENU_DOWN_BUTTON, 0.0f, 1.0f);
    Panel->Update();
    EXPECT_EQ(second_pad.GetRepeatButton(), NO_INDEX);
    // A clock that was there before the test belongs to someone else and keeps running.
    if (it_starts_the_clock)
        GRAPHIC_SYSTEM::Shutdown();
}

TEST_F(GamePanelTest, APadIndexFeedsThePanelFromThatPadAlone)
{
    // Goes over both pads and repeats each index once, so that setting the same one again is
    // covered as well as a change.
    for (const INT32 index : {1, 1, 0, 0, 1})
    {
        Panel->SetJoypadIndex(index);
        EXPECT_EQ(Panel->UsesFirstJoypad, index == 0);
        EXPECT_EQ(Panel->UsesSecondJoypad, index == 1);
    }
    // Changed behind the panel's back: its index is still 1, so asking for 1 again returns early
    // and does not set the flag back to true.
    Panel->UsesSecondJoypad = false;
    Panel->SetJoypadIndex(1);
    EXPECT_FALSE(Panel->UsesSecondJoypad) << "the index it has changes nothing";
}

TEST_F(GamePanelTest, ControlMessagesPlayTheirTypesSoundAndReachTheHandlerByName)
{
    Panel->AddMessageControl(PRIMITIVE_TEXT("LISTBOX_MENU"));
    // The same name twice must not make the handler run twice; the cases below expect a single
    // line for each message.
    Panel->AddMessageControl(PRIMITIVE_TEXT("LISTBOX_MENU"));
    Panel->Load(nullptr);
    // Added after Load and still heeded, because the name is looked up when a message arrives.
    Panel->AddMessageControl(PRIMITIVE_TEXT("DROPDOWNLIST_CHOICE"));
    Find("LISTBOX_HIDDEN").ItIsVisible = false;
    // Sound and handler are decided apart. The sound needs a control type with an entry for that
    // message kind, the handler a name that was added. The drop-down list thus reports without a
    // sound, and the hidden list, though of the right type, stays silent.
    const struct
    {
        const char *Control;
        DISPLAY_MESSAGE Kind;
        bool ItPlays;
        const char *Handled;
    } cases[] = {
        {"LISTBOX_MENU", DISPLAY_MESSAGE_SelectionMoved, true, "LISTBOX_MENU 1 0 1"},
        {"LISTBOX_MENU", DISPLAY_MESSAGE_Activated, false, "LISTBOX_MENU 0 0 1"},
        {"LISTBOX_MENU", DISPLAY_MESSAGE_HilightMoved, false, "LISTBOX_MENU 2 0 1"},
        {"LISTBOX_HIDDEN", DISPLAY_MESSAGE_SelectionMoved, false, nullptr},
        {"DROPDOWNLIST_CHOICE", DISPLAY_MESSAGE_SelectionMoved, false, "DROPDOWNLIST_CHOICE 1 0 1"},
        {"PANEL_BACK", DISPLAY_MESSAGE_SelectionMoved, false, nullptr},
    };
    for (const auto &test_case : cases)
    {
        SCOPED_TRACE(std::string(test_case.Control) + " " + std::to_string(test_case.Kind));
        Panel->Messages.clear();
        const INT32 sound_count = GetSoundCount();
        // Goes through the callback that Load put on the control, as a message from the control
        // itself would.
        Find(test_case.Control).SendMessage(test_case.Kind, 0, 1);
        EXPECT_EQ(GetSoundCount(), sound_count + (test_case.ItPlays ? 1 : 0));
        if (test_case.Handled == nullptr)
            EXPECT_TRUE(Panel->Messages.empty());
        else
            EXPECT_EQ(Panel->Messages, std::vector<std::string>{test_case.Handled});
    }
    EXPECT_FALSE(Panel->HandlesMessagesOf(PRIMITIVE_TEXT("listbox_menu"))) << "names compare exactly";

    // The road of a frame: the first pad's down moves the focused list, which plays and reports.
    Panel->Messages.clear();
    const INT32 sound_count = GetSoundCount();
    SetButton(0, GAME_JOYPAD::MENU_DOWN_BUTTON, 1.0f, 0.0f);
    Panel->Update();
    // The same line as the first case of the table, this time caused by the pad: the list with the
    // focus moves its selection and sends the message itself.
    EXPECT_EQ(Panel->Messages, std::vector<std::string>{"LISTBOX_MENU 1 0 1"});
    EXPECT_EQ(GetSoundCount(), sound_count + 1);

    // Disabled, it neither moves nor plays.
    Panel->GetUserInterface()->InputIsDisabled = true;
    // Set as a new press, so that the disabled input is the only reason for nothing to happen.
    SetButton(0, GAME_JOYPAD::MENU_DOWN_BUTTON, 1.0f, 0.0f);
    Panel->Update();
    EXPECT_EQ(Panel->Messages.size(), 1u);
    EXPECT_EQ(GetSoundCount(), sound_count + 1);
}

TEST_F(GamePanelTest, ThePanelTypeHasTheSafeAreaFlag)
{
    // Checks the flag from both sides: found by name through the meta type, and read as the C++
    // static, which starts out false.
    META_TYPE *type = GAME_PANEL::GetStaticMetaType();
    EXPECT_STREQ(type->GetName().GetCharacters(), "GAME_PANEL");
    EXPECT_TRUE(type->IsKindOf(REACTIVE_STATE_CHART::GetStaticMetaType()));
    META_ATTRIBUTE *flag = type->GetStaticAttributeByName("ItDisplaysSafeArea");
    ASSERT_NE(flag, nullptr);
    EXPECT_TRUE(flag->ItIsStatic());
    EXPECT_FALSE(GAME_PANEL::ItDisplaysSafeArea);
}

namespace
{
// Test screens at indices no game screen uses, so that the game's own entries stay found.
constexpr INT32 FIRST_TEST_INDEX = 1003, SECOND_TEST_INDEX = 1005, UNREGISTERED_INDEX = 1007;
// Shared by the three functions below and set to 0 in SetUp, so a test can tell how many screens
// the factory has made for it.
INT32 CreatedCount = 0;

// Adds nothing but a type of its own, by which a dynamic_cast tells the function that made the
// panel.
class FIRST_TEST_PANEL : public RECORDING_PANEL
{
};
class SECOND_TEST_PANEL : public RECORDING_PANEL
{
};

GAME_PANEL *CreateFirstTestPanel()
{
    ++CreatedCount;
    return new FIRST_TEST_PANEL;
}
GAME_PANEL *CreateSecondTestPanel()
{
    ++CreatedCount;
    return new SECOND_TEST_PANEL;
}
// Registered first at FIRST_TEST_INDEX and then replaced. What it makes is no FIRST_TEST_PANEL, so
// it would fail the casts if it were ever used.
GAME_PANEL *CreateRecordingPanel()
{
    ++CreatedCount;
    return new RECORDING_PANEL;
}

// Adds a menu sequence to the panel fixture, with two test screens in the factory. The panel of
// the base fixture is made as well, but stays unloaded.
class GameMenuSequenceTest : public GamePanelTest
{
protected:
    static void SetUpTestSuite()
    {
        GamePanelTest::SetUpTestSuite();
        // The order matters: the first index is registered twice, and the later function has to
        // win. The static keeps this to once per process, since the entries outlive each test.
        static const bool it_is_registered =
            (GAME_PANEL_FACTORY::Register(FIRST_TEST_INDEX, &CreateRecordingPanel),
             GAME_PANEL_FACTORY::Register(FIRST_TEST_INDEX, &CreateFirstTestPanel),
             GAME_PANEL_FACTORY::Register(SECOND_TEST_INDEX, &CreateSecondTestPanel), true);
        (void)it_is_registered;
    }
    void SetUp() override
    {
        GamePanelTest::SetUp();
        CreatedCount = 0;
        // Takes the index to start with but makes no screen yet; a test calls SwitchPanel or
        // Update for that.
        Sequence = new GAME_MENU_SEQUENCE(FIRST_TEST_INDEX);
    }
    void TearDown() override
    {
        // Closes the current screen at once. It has to come before the base TearDown, which takes
        // away the input and the sound banks.
        Sequence->RequestPanel(GAME_MENU_SEQUENCE::NO_PANEL);
        Sequence.Reset();
        GamePanelTest::TearDown();
    }

    COUNTED_REF_TO_<GAME_MENU_SEQUENCE> Sequence;
};
} // namespace

TEST_F(GameMenuSequenceTest, TheFactoryMakesThePanelRegisteredLast)
{
    EXPECT_NE(dynamic_cast<FIRST_TEST_PANEL *>(GAME_PANEL_FACTORY::Create(FIRST_TEST_INDEX).Get()), nullptr);
    EXPECT_NE(dynamic_cast<SECOND_TEST_PANEL *>(GAME_PANEL_FACTORY::Create(SECOND_TEST_INDEX).Get()),
              nullptr);
    // An index without an entry gives a null reference.
    EXPECT_TRUE(GAME_PANEL_FACTORY::Create(UNREGISTERED_INDEX).IsNull());
}

TEST_F(GameMenuSequenceTest, RequestsOfOneFrameMakeOneSwitchToTheLast)
{
    // Makes the switch directly, without a request or an Update, to the index given to the
    // constructor.
    Sequence->SwitchPanel();
    GAME_PANEL *first = Sequence->GetCurrentPanel();
    ASSERT_NE(dynamic_cast<FIRST_TEST_PANEL *>(first), nullptr);
    EXPECT_TRUE(first->IsShown());
    EXPECT_EQ(first->GetMenuSequence(), Sequence.Get());
    // Keeps the old screen alive after the switch, both to see that it was closed and so that the
    // new one cannot get its address.
    COUNTED_REF_TO_<GAME_PANEL> kept(first);

    Sequence->RequestPanel(SECOND_TEST_INDEX);
    Sequence->RequestPanel(SECOND_TEST_INDEX);
    // The last request names the screen that is already open. It still counts as a switch, so that
    // screen is closed and a fresh one is made.
    Sequence->RequestPanel(FIRST_TEST_INDEX);
    EXPECT_TRUE(Sequence->IsSwitchPending());
    EXPECT_EQ(Sequence->GetCurrentPanel(), first) << "nothing happens before the Update";
    // A time other than 0, so that the check after the switch can see it reset.
    Input->GetInputSystem()->SetInactivityTime(PRIMITIVE_TIME(5.0f));
    Sequence->Update();
    // One from SwitchPanel and one from the Update; the three requests together made a single
    // panel, and none was made for the second index.
    EXPECT_EQ(CreatedCount, 2);
    EXPECT_FALSE(Sequence->IsSwitchPending());
    EXPECT_EQ(Sequence->GetPanelIndex(), FIRST_TEST_INDEX);
    ASSERT_NE(dynamic_cast<FIRST_TEST_PANEL *>(Sequence->GetCurrentPanel()), nullptr);
    EXPECT_NE(Sequence->GetCurrentPanel(), first);
    EXPECT_EQ(kept->GetUserInterface(), nullptr) << "the old screen was closed";
    EXPECT_FALSE(kept->IsShown());
    EXPECT_EQ(Input->GetInputSystem()->GetInactivityTime().GetSecondCount(), 0.0f);
    EXPECT_TRUE(Sequence->GetCurrentPanel()->IsShown());
}

TEST_F(GameMenuSequenceTest, NoPanelClosesTheScreenAndAnUnknownIndexIsRefused)
{
    Sequence->SwitchPanel();
    COUNTED_REF_TO_<GAME_PANEL> kept(Sequence->GetCurrentPanel());
    ASSERT_FALSE(kept.IsNull());
    Sequence->RequestPanel(SECOND_TEST_INDEX);
    // Unlike the other requests, this one acts at once, and it leaves the request made just before
    // it waiting.
    Sequence->RequestPanel(GAME_MENU_SEQUENCE::NO_PANEL);
    EXPECT_EQ(Sequence->GetCurrentPanel(), nullptr);
    EXPECT_EQ(kept->GetUserInterface(), nullptr);
    EXPECT_EQ(Sequence->GetPanelIndex(), SECOND_TEST_INDEX) << "the index and the request stay";
    EXPECT_TRUE(Sequence->IsSwitchPending());
    // With no screen left to close, asking again does nothing.
    Sequence->RequestPanel(GAME_MENU_SEQUENCE::NO_PANEL);
    EXPECT_EQ(Sequence->GetCurrentPanel(), nullptr);

    // The request for the second screen has outlived the closing and is carried out now.
    Sequence->Update();
    COUNTED_REF_TO_<GAME_PANEL> second(Sequence->GetCurrentPanel());
    ASSERT_NE(dynamic_cast<SECOND_TEST_PANEL *>(second.Get()), nullptr);
    // Catches the warning the refused request gives, so that it can be counted.
    TEST_DIAGNOSTICS diagnostics;
    Sequence->RequestPanel(UNREGISTERED_INDEX);
    EXPECT_EQ(diagnostics.GetCount(DIAGNOSTIC_KIND::Warning), 1);
    EXPECT_FALSE(Sequence->IsSwitchPending()) << "refused at the request";
    EXPECT_EQ(Sequence->GetPanelIndex(), SECOND_TEST_INDEX);
    // Nothing is waiting after the refusal, so this is an ordinary frame of the second screen,
    // which stays loaded.
    Sequence->Update();
    EXPECT_EQ(Sequence->GetCurrentPanel(), second.Get()) << "the current screen stays";
    EXPECT_NE(second->GetUserInterface(), nullptr);
}

TEST_F(GameMenuSequenceTest, TheInputFlagStopsTheCurrentScreenOnly)
{
    Sequence->SwitchPanel();
    // Both test screens derive from RECORDING_PANEL, so the cast holds and gives access to the
    // recorded messages.
    auto *panel = static_cast<RECORDING_PANEL *>(Sequence->GetCurrentPanel());
    panel->AddMessageControl(PRIMITIVE_TEXT("LISTBOX_MENU"));
    Sequence->SetCurrentPanelInputFlag(true);
    // Set once for both frames: the first Update ignores the press because the input is disabled,
    // the second finds the same press and moves the list.
    SetButton(0, GAME_JOYPAD::MENU_DOWN_BUTTON, 1.0f, 0.0f);
    Sequence->Update();
    EXPECT_TRUE(panel->Messages.empty());
    Sequence->SetCurrentPanelInputFlag(false);
    Sequence->Update();
    EXPECT_EQ(panel->Messages.size(), 1u);

    // The flag belongs to the interface of the current screen, not to the sequence, so the next
    // screen starts with its input enabled.
    Sequence->SetCurrentPanelInputFlag(true);
    Sequence->RequestPanel(SECOND_TEST_INDEX);
    Sequence->Update();
    EXPECT_FALSE(Sequence->GetCurrentPanel()->GetUserInterface()->InputIsDisabled);
}

TEST_F(GameMenuSequenceTest, ReadingASettingCreatesIt)
{
    const PRIMITIVE_NAME lesson("LessonSelectedLineIndex");
    EXPECT_FALSE(Sequence->HasSetting(lesson));
    // The default is stored as it is returned, which is why the second reading with 7 still gives
    // 0.
    EXPECT_EQ(Sequence->GetSetting(lesson, 0), 0);
    EXPECT_TRUE(Sequence->HasSetting(lesson));
    EXPECT_EQ(Sequence->GetSetting(lesson, 7), 0) << "the stored value wins";
    // Once stored, NO_SETTING is a value like any other: the reading returns it, the lowest INT32,
    // and not the default of 7.
    Sequence->SetSetting(lesson, GAME_MENU_SEQUENCE::NO_SETTING);
    EXPECT_EQ(Sequence->GetSetting(lesson, 7), -2147483648);
    Sequence->SetSetting(PRIMITIVE_NAME("ReturnMenuIndex"), 15);
    EXPECT_EQ(Sequence->GetSetting(PRIMITIVE_NAME("ReturnMenuIndex"), 1), 15);
}

TEST_F(GameMenuSequenceTest, TheMainMenuMusicStartsOnceAndStopsWithTheBout)
{
    GAME_MUSIC_MANAGER &music = GAME_MUSIC_MANAGER::GetInstance();
    // The music is defined in the second bank, while SetUp has made the first one active.
    Audio->SoundPool.ActivateBankExclusively(FirstBank + 1);
    const INT32 sound_count = GetSoundCount();
    music.PlayMainMenuMusic();
    AUDIO_SOUND *first = music.GetMusic();
    ASSERT_NE(first, nullptr);
    // The music is already playing, so the call must neither start it again nor add another sound.
    music.PlayMainMenuMusic();
    EXPECT_EQ(music.GetMusic(), first);
    EXPECT_EQ(GetSoundCount(), sound_count + 1) << "started once";

    // A name no bank defines stops the old music and is kept.
    COUNTED_REF_TO_<AUDIO_SOUND> kept(first);
    // The manager takes the new name even though it finds no sound for it, so the name alone does
    // not tell that music is playing.
    music.PlayMusic(PRIMITIVE_NAME("no_such_music"));
    EXPECT_TRUE(kept->IsFinished());
    EXPECT_EQ(music.GetMusic(), nullptr);
    EXPECT_EQ(music.GetMusicName(), PRIMITIVE_NAME("no_such_music"));
    music.StopMusic();
    EXPECT_EQ(music.GetMusicName(), PRIMITIVE_NAME("no_such_music")) << "no sound, nothing changes";

    // The combat sequence closes the screen and stops the music.
    music.PlayMainMenuMusic();
    ASSERT_NE(music.GetMusic(), nullptr);
    // Opens a screen, so that there is one for the combat sequence to close.
    Sequence->SwitchPanel();
    Sequence->StartCombatSequence(nullptr);
    EXPECT_EQ(Sequence->GetCurrentPanel(), nullptr);
    // The index goes to NO_PANEL here, whereas a request for NO_PANEL closes the screen and keeps
    // the index.
    EXPECT_EQ(Sequence->GetPanelIndex(), GAME_MENU_SEQUENCE::NO_PANEL);
    EXPECT_EQ(music.GetMusic(), nullptr);
    // This time a sound was playing, so stopping it also clears the name, unlike the stop without
    // a sound above.
    EXPECT_TRUE(music.GetMusicName().IsEmpty());
}

namespace
{
// The module entry of the name; null when none.
const MODULE_ENTRY *FindModuleEntry(const char *name)
{
    // Searches the table in order and compares the text of the names, not the pointers.
    for (INT32 index = 0; index < GetModuleCount(); ++index)
        if (std::string(GetModuleEntry(index).Name) == name)
            return &GetModuleEntry(index);
    return nullptr;
}
} // namespace

TEST(GameMenuPanels, EveryScreenTheGameHasIsRegisteredByItsModule)
{
    INT32 entry_count = 0;
    // Returns the table and writes its length into entry_count.
    const GAME_MENU_PANEL_ENTRY *entries = GetMenuPanelEntries(entry_count);
    // Pins the place of one entry, so that a change in the order of the table is noticed.
    ASSERT_EQ(std::string(entries[13].TypeName), "GAME_PAUSE_MENU_PANEL");
    for (INT32 index = 0; index < entry_count; ++index)
    {
        const GAME_MENU_PANEL_ENTRY &entry = entries[index];
        SCOPED_TRACE(entry.TypeName);
        const MODULE_ENTRY *module = FindModuleEntry(entry.TypeName);
        if (module == nullptr)
        {
            // A screen the game lacks: no factory entry, so the menu sequence refuses it.
            EXPECT_FALSE(GAME_PANEL_FACTORY::HasEntry(entry.PanelIndex));
            continue;
        }
        EXPECT_STREQ(module->DependencyList, "QOR_KERNEL");
        EXPECT_STREQ(module->LibraryName, "");
        ASSERT_NE(module->InitFunction, nullptr);
        // Run by hand, and before Create, so that the panel's entry is in the factory when it is
        // asked for.
        module->RunInitFunction();
        const GAME_PANEL_REF panel = GAME_PANEL_FACTORY::Create(entry.PanelIndex);
        ASSERT_FALSE(panel.IsNull());
        // The type made, its layout and its specifics file have to agree with the table, so an
        // entry paired with the wrong class or file is caught.
        EXPECT_STREQ(panel->GetMetaType()->GetName().GetCharacters(), entry.TypeName);
        EXPECT_STREQ(panel->GetLayoutFileName().GetCharacters(), entry.LayoutFileName);
        EXPECT_STREQ(panel->GetSpecificsFileName().GetCharacters(), entry.SpecificsFileName);
        // A new panel listens to the first pad only and has no interface until it is loaded.
        EXPECT_TRUE(panel->UsesFirstJoypad && !panel->UsesSecondJoypad);
        EXPECT_EQ(panel->GetUserInterface(), nullptr);
    }
    // The loop above passes over a screen without a module, so these names are listed to make a
    // module that drops out fail the test.
    for (const char *built :
         {"GAME_MAIN_MENU_PANEL", "GAME_PAUSE_MENU_PANEL", "GAME_ATTRACT_PANEL", "GAME_OPTIONS_MENU_PANEL",
          "GAME_OPTIONS_LANGUAGE_MENU_PANEL", "GAME_OPTIONS_AUDIO_MENU_PANEL",
          "GAME_OPTIONS_VIDEO_MENU_PANEL", "GAME_KEYBOARD_PANEL", "GAME_JOYPAD_PANEL",
          "GAME_TUTORIAL_MENU_PANEL", "GAME_LESSONS_MENU_PANEL", "GAME_TRAINING_MENU_PANEL",
          "GAME_TECHNIQUE_MENU_PANEL", "GAME_JUDOKA_CONFIGURATION_MENU_PANEL", "GAME_JUDOKA_NAME_MENU_PANEL",
          "GAME_JUDOKA_PRESENTATION_MENU_PANEL", "GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL",
          "GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL", "GAME_CAREER_END_PANEL"})
        EXPECT_NE(FindModuleEntry(built), nullptr) << built;
    const MODULE_ENTRY *build = FindModuleEntry("BUILD_PRESENTATION_PANEL");
    ASSERT_NE(build, nullptr);
    EXPECT_STREQ(build->DependencyList, "MEMORY META");
    EXPECT_STREQ(build->LibraryName, "QOR_KERNEL");
    // Not taken from the table of menu screens: the entry is looked up by name, and it has to have
    // a shutdown function and a library of its own.
    const MODULE_ENTRY *hud = FindModuleEntry("GAME_HUD_PANEL");
    ASSERT_NE(hud, nullptr);
    EXPECT_NE(hud->ShutdownFunction, nullptr);
    EXPECT_STREQ(hud->LibraryName, "QOR_WORLD");
}
