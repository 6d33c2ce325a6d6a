#pragma once

#include "COMMON/EXECUTION/game_input.h"
#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/PRESENTATION/PANEL/game_message_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_panel.h"
#include "COMMON/PRESENTATION/TEST/presentation_layout_draw_fixture.h"
#include "COMMON/PRESENTATION/TEST/presentation_test_application.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "HOST/TEST/host_sound_test_file.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/TEST/script_preprocessor_test_support.h"
#include "MEDIA/COMMON/AUDIO/SAMPLE/audio_sample.h"
#include "MEDIA/COMMON/AUDIO/audio_sound_bank.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "WORLD/COMMON/INPUT/TEST/input_test_device_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

// The game's panels on the run folder's layouts and fonts, in French, drawn on the offscreen GL
// device (PresentationLayoutDrawTest), with a game input of two scripted pads and a sound bank
// "interface" whose every sound plays a sample of its own name, on the null sound driver.
class GamePanelRunFolderTest : public PresentationLayoutDrawTest
{
protected:
    // The interface sounds the panels play.
    static constexpr const char *SOUND_NAMES[] = {
        "interface_validate",      "interface_back",           "interface_list_box_change",
        "interface_switch",        "interface_pause_start",    "interface_option_change",
        "invalid_action",          "interface_new_challenger", "interface_character_selection",
        "interface_boost_stats_1", "interface_boost_stats_2",  "interface_boost_stats_3",
        "interface_boost_stats_4"};

    // The pad's menu buttons.
    static constexpr INT32 LEFT = GAME_JOYPAD::MENU_LEFT_BUTTON, RIGHT = GAME_JOYPAD::MENU_RIGHT_BUTTON,
                           UP = GAME_JOYPAD::MENU_UP_BUTTON, DOWN = GAME_JOYPAD::MENU_DOWN_BUTTON,
                           VALIDATE = GAME_JOYPAD::VALIDATE_BUTTON, BACK = GAME_JOYPAD::BACK_BUTTON,
                           START = GAME_JOYPAD::START_BUTTON, MENU_X = GAME_JOYPAD::MENU_X_BUTTON,
                           MENU_Y = GAME_JOYPAD::MENU_Y_BUTTON;
    typedef std::vector<std::string> SOUNDS;

    void SetUp() override
    {
        PresentationLayoutDrawTest::SetUp();
        if (HasFatalFailure())
            return;
        setenv("ALSOFT_DRIVERS", "null", 0);
        std::string banks = "bank interface\n";
        for (const char *name : SOUND_NAMES)
        {
            Folder.Write(std::string(name) + ".wav", MakeTestWave(22050, 1, 16, 2205));
            banks += std::string("sound ") + name + " sample \"" + name + "\"\n";
        }
        Folder.Write("panel_sounds.txt", banks);
        Audio = AUDIO_SYSTEM::GetInstance();
        ASSERT_NE(Audio, nullptr);
        FirstBank = Audio->SoundPool.Banks.GetItemCount();
        Audio->LoadSoundBankFile(PRIMITIVE_TEXT("panel_sounds.txt"), PRIMITIVE_TEXT(""));
        ASSERT_EQ(Audio->SoundPool.Banks.GetItemCount(), FirstBank + 1);
        Input = new GAME_INPUT;
        Input->Initialize(nullptr, 2);
        ASSERT_EQ(Input->GetJoypadCount(), 2);
        ReleaseButtons();
    }
    void TearDown() override
    {
        Input.Reset();
        if (Audio != nullptr)
        {
            Audio->RemoveAllSounds();
            for (INT32 index = FirstBank; index < Audio->SoundPool.Banks.GetItemCount(); ++index)
                Audio->SoundPool.DeactivateBank(index);
            Audio->SoundPool.Banks.SetItemCount(FirstBank);
        }
        PresentationLayoutDrawTest::TearDown();
    }

    // Every menu button of both pads up, now and before, and the directions' repeat let go, as
    // a frame with nothing pressed leaves it: the next press is a new one whether or not a main
    // clock runs.
    void ReleaseButtons()
    {
        for (INT32 pad = 0; pad < 2; ++pad)
        {
            for (INT32 button = GAME_JOYPAD::MENU_LEFT_BUTTON; button <= GAME_JOYPAD::BACK_OR_SHOULDER_BUTTON;
                 ++button)
                SetButton(pad, button, 0.0f, 0.0f);
            Input->GetTableJoypad(pad)->UpdateMenuAutoRepeat(PRIMITIVE_TIME(0.0f));
        }
    }
    // Sets the value and the previous value of the pad's button.
    void SetButton(INT32 pad, INT32 button, REAL32 value, REAL32 previous_value)
    {
        INPUT_BUTTON &input_button = *Input->GetTableJoypad(pad)->GetButton(button);
        input_button.Value = value;
        input_button.PreviousValue = previous_value;
    }
    // One frame of the panel with the pad's button just pressed, every other button up.
    template <typename PANEL> void Press(PANEL &panel, INT32 pad, INT32 button)
    {
        ReleaseButtons();
        SetButton(pad, button, 1.0f, 0.0f);
        panel.Update();
        ReleaseButtons();
    }
    // The sounds played since the last call, in order; the sounds stay listed.
    std::vector<std::string> TakeSounds()
    {
        std::vector<std::string> names;
        auto *node = Audio->Sounds.GetFirstNode();
        for (INT32 index = 0; index < Audio->Sounds.GetItemCount(); ++index, node = node->NextNode.Get())
        {
            if (index < SeenSoundCount)
                continue;
            const AUDIO_SAMPLE *sample = node->Item->Sample.Get();
            names.push_back(sample != nullptr ? sample->Name.GetNameCharacters() : "?");
        }
        SeenSoundCount = Audio->Sounds.GetItemCount();
        return names;
    }
    // The text a text box shows, and a label's translation.
    static std::u16string GetShownText(const DISPLAY_TEXT_BOX *text_box)
    {
        return text_box != nullptr ? ToU16(text_box->LiteralText) : u"(none)";
    }
    static std::u16string Translate(const char *label)
    {
        return ToU16(FOREIGN_SYSTEM::GetInstance()->GetTranslation(PRIMITIVE_NAME(label)));
    }
    static std::u16string ToU16(const FOREIGN_TEXT &text)
    {
        return std::u16string(reinterpret_cast<const char16_t *>(text.GetItemArray()),
                              size_t(text.GetItemCount()));
    }
    static FOREIGN_TEXT ToForeign(const char16_t *text)
    {
        return FOREIGN_TEXT(reinterpret_cast<const UINT16 *>(text));
    }
    // The control's local rectangle in pixels: left, top, right, bottom.
    static std::vector<REAL32> GetRectangle(const DISPLAY_CONTROL *control)
    {
        if (control == nullptr)
            return {};
        MATH_VECTOR_2 top_left, bottom_right;
        control->GetLocalPixelRectangle(top_left, bottom_right);
        return {top_left.X, top_left.Y, bottom_right.X, bottom_right.Y};
    }
    // Expects the rectangle to be the one given, to a hundredth of a pixel.
    static void ExpectRectangle(const std::vector<REAL32> &rectangle, const std::vector<REAL32> &expected)
    {
        ASSERT_EQ(rectangle.size(), expected.size());
        for (size_t edge = 0; edge < expected.size(); ++edge)
            EXPECT_NEAR(rectangle[edge], expected[edge], 0.01f) << "edge " << edge;
    }
    // The control's world rectangle in virtual-screen pixels: left, top, right, bottom.
    static std::vector<REAL32> GetScreenRectangle(const DISPLAY_CONTROL *control)
    {
        if (control == nullptr)
            return {};
        const GEOMETRIC_RECTANGLE &rectangle = control->LocalToWorldBoundingRectangle.Value;
        return {rectangle.Minimum.X * 640.0f, (1.0f - rectangle.Maximum.Y) * 480.0f,
                rectangle.Maximum.X * 640.0f, (1.0f - rectangle.Minimum.Y) * 480.0f};
    }

    SCRIPT_PREPROCESSOR_TEST_FOLDER Folder;
    INPUT_TEST_SCRIPT Script;
    INPUT_TEST_DEVICE_LAYER_SCOPE LayerScope{Script};
    COUNTED_REF_TO_<GAME_INPUT> Input;
    AUDIO_SYSTEM *Audio = nullptr;
    INT32 FirstBank = 0;
    INT32 SeenSoundCount = 0;
};

// The screens of a running application loaded by a menu sequence of the test's own; the screens
// still loaded are closed after the test.
class GameScreenTest : public GamePanelRunFolderTest
{
protected:
    void SetUp() override
    {
        GamePanelRunFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        Sequence = new GAME_MENU_SEQUENCE;
    }
    void TearDown() override
    {
        for (const GAME_PANEL_REF &panel : Panels)
            if (panel->GetUserInterface() != nullptr)
                panel->Close();
        Panels.clear();
        Sequence.Reset();
        GamePanelRunFolderTest::TearDown();
    }

    // A new screen of the type loaded by the test's menu sequence, its sounds so far taken.
    template <typename PANEL> COUNTED_REF_TO_<PANEL> LoadScreen()
    {
        COUNTED_REF_TO_<PANEL> panel(new PANEL);
        panel->Load(Sequence.Get());
        EXPECT_NE(panel->GetUserInterface(), nullptr);
        Panels.push_back(GAME_PANEL_REF(panel.Get()));
        TakeSounds();
        return panel;
    }
    // One frame with the pad's button just pressed, then one with every button up, so that a
    // direction pressed again is not held back by its auto-repeat.
    template <typename PANEL> void TapOnPad(PANEL &panel, INT32 pad, INT32 button)
    {
        Press(panel, pad, button);
        panel.Update();
    }
    // The screen asked of the menu sequence, NO_PANEL when none.
    INT32 GetRequestedPanel() const
    {
        return Sequence->IsSwitchPending() ? Sequence->GetPanelIndex() : GAME_MENU_SEQUENCE::NO_PANEL;
    }
    INT32 Setting(const char *name) { return Sequence->GetSetting(PRIMITIVE_NAME(name), -1); }

    PRESENTATION_TEST_APPLICATION Application;
    COUNTED_REF_TO_<GAME_MENU_SEQUENCE> Sequence;
    std::vector<GAME_PANEL_REF> Panels;
};

// The same with player one on the first pad.
class GameMenuScreenTest : public GameScreenTest
{
protected:
    void SetUp() override
    {
        GameScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        Input->SetPlayerJoypadIndex(0, 0);
    }

    // A tap of player one's button.
    template <typename PANEL> void Tap(PANEL &panel, INT32 button) { TapOnPad(panel, 0, button); }
    // The text of the application's message while it is up, "" otherwise; the lines a long text
    // is broken into are joined again by their blanks.
    std::u16string GetQuestion()
    {
        GAME_MESSAGE_PANEL &message = Application.GetMessagePanel();
        std::u16string text =
            message.IsShown() ? GetShownText(message.FindTextBox(PRIMITIVE_TEXT("TEXT_MESSAGE"))) : u"";
        std::replace(text.begin(), text.end(), u'\n', u' ');
        return text;
    }
};

// The same with a menu sequence that switches the screens as the game does, player one on the
// first pad; the sequence closes its screen at the end.
class GameMenuSequenceRunFolderTest : public GamePanelRunFolderTest
{
protected:
    void SetUp() override
    {
        GamePanelRunFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        Input->SetPlayerJoypadIndex(0, 0);
        Sequence = new GAME_MENU_SEQUENCE;
    }
    void TearDown() override
    {
        if (Sequence.Get() != nullptr)
            Sequence->RequestPanel(GAME_MENU_SEQUENCE::NO_PANEL);
        Sequence.Reset();
        GamePanelRunFolderTest::TearDown();
    }

    // One frame of the current screen with player one's button just pressed.
    void Press(INT32 button) { GamePanelRunFolderTest::Press(*Sequence->GetCurrentPanel(), 0, button); }
    // The menu setting, NO_SETTING when absent.
    INT32 GetSetting(const char *name)
    {
        return Sequence->GetSetting(PRIMITIVE_NAME(name), GAME_MENU_SEQUENCE::NO_SETTING);
    }

    COUNTED_REF_TO_<GAME_MENU_SEQUENCE> Sequence;
};
