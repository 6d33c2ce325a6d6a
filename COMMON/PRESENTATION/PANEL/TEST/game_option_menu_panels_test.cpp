// The options menu and its screens on the run folder's layouts, pictures and dictionaries,
// made by the factory and switched by a menu sequence as the game does.

#include "COMMON/PRESENTATION/PANEL/TEST/game_panel_run_folder_fixture.h"
#include "COMMON/PRESENTATION/PANEL/game_joypad_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_keyboard_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_main_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_menu_panel_entry.h"
#include "COMMON/PRESENTATION/PANEL/game_options_audio_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_options_language_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_options_list_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_options_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_options_video_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_technique_menu_panel.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "KERNEL/COMMON/FOREIGN/foreign_language.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A menu sequence over the game's screens, player one on the first pad.
class GameOptionMenuPanelsTest : public GameMenuSequenceRunFolderTest
{
protected:
    // Runs once before the suite's first test. The base step comes first, then each screen that
    // these tests open or request is put in the factory, since the menu sequence refuses an index
    // the factory does not know.
    static void SetUpTestSuite()
    {
        GameMenuSequenceRunFolderTest::SetUpTestSuite();
        // The comma operators run the registrations in order and leave true as the value. As a
        // function static it is initialised once per process, so a repeated suite setup does not
        // register the screens again.
        static const bool it_is_registered =
            (RegisterMenuPanel<GAME_MAIN_MENU_PANEL>(), RegisterMenuPanel<GAME_OPTIONS_MENU_PANEL>(),
             RegisterMenuPanel<GAME_OPTIONS_LANGUAGE_MENU_PANEL>(),
             RegisterMenuPanel<GAME_OPTIONS_AUDIO_MENU_PANEL>(),
             RegisterMenuPanel<GAME_OPTIONS_VIDEO_MENU_PANEL>(), RegisterMenuPanel<GAME_KEYBOARD_PANEL>(),
             RegisterMenuPanel<GAME_JOYPAD_PANEL>(), RegisterMenuPanel<GAME_TECHNIQUE_MENU_PANEL>(), true);
        (void)it_is_registered;
    }
    // Switches to the screen of the index; the sounds played so far are dropped.
    GAME_PANEL &Open(INT32 panel_index)
    {
        // A request alone changes no screen; the Update after it closes the old one and builds the
        // new. The index check below also catches a refused request, which would leave the former
        // index standing.
        Sequence->RequestPanel(panel_index);
        Sequence->Update();
        EXPECT_EQ(Sequence->GetPanelIndex(), panel_index);
        EXPECT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
        TakeSounds();
        // The caller must pass a registered index, because the current panel is dereferenced. The
        // reference is good until the next switch.
        return *Sequence->GetCurrentPanel();
    }
    // One frame of the current screen with player one's validate and back just pressed together.
    void PressValidateAndBack()
    {
        // Press of the fixture sets a single button, so the pair is set by hand here: both go from
        // 0 to 1 in one frame, which makes both just pressed and shows which of them the screen
        // heeds.
        ReleaseButtons();
        SetButton(0, VALIDATE, 1.0f, 0.0f);
        SetButton(0, BACK, 1.0f, 0.0f);
        Sequence->GetCurrentPanel()->Update();
        // Left at 1 with a previous value of 0, the buttons would count as just pressed again in
        // the next frame.
        ReleaseButtons();
    }
    // Expects the screen of the index requested, with the sounds.
    void ExpectRequest(INT32 panel_index, const SOUNDS &sounds)
    {
        // Press updates the panel and not the sequence, so a screen's request is still waiting
        // here, and the panel index already names the screen asked for.
        EXPECT_TRUE(Sequence->IsSwitchPending());
        EXPECT_EQ(Sequence->GetPanelIndex(), panel_index);
        // Compares everything played since the sounds were last taken, in order, so a sound too
        // many fails as well as one too few.
        EXPECT_EQ(TakeSounds(), sounds);
    }
    // The texts the current screen's options list shows.
    std::vector<std::u16string> GetListTexts()
    {
        std::vector<std::u16string> texts;
        // A screen without the list box gives a null pointer; the loop then does not run and the
        // result is empty.
        const DISPLAY_LIST_BOX *list =
            Sequence->GetCurrentPanel()->FindListBox(PRIMITIVE_TEXT(GAME_OPTIONS_LIST_PANEL::LIST_BOX_NAME));
        for (INT32 index = 0; list != nullptr && index < list->InterfaceTextTable.GetItemCount(); ++index)
            texts.push_back(ToU16(list->InterfaceTextTable[index]->Text));
        return texts;
    }
    // The text a label's text box draws.
    static std::u16string GetLabelText(const DISPLAY_TEXT_BOX *text_box)
    {
        // Reads the interface text the box draws, not the literal text that GetShownText of the
        // fixture reads. A null box or one without an interface text answers "(none)".
        return text_box != nullptr && !text_box->InterfaceText.IsNull() ? ToU16(text_box->InterfaceText->Text)
                                                                        : u"(none)";
    }
    // The selection as the list box itself holds it, to compare with the line the panel reports.
    // Without a list the answer is -2, which equals no line expected in these tests.
    INT32 GetListSelection()
    {
        const DISPLAY_LIST_BOX *list =
            Sequence->GetCurrentPanel()->FindListBox(PRIMITIVE_TEXT(GAME_OPTIONS_LIST_PANEL::LIST_BOX_NAME));
        return list != nullptr ? list->SelectionIndex : -2;
    }
    GAME_OPTIONS_LIST_PANEL &GetListPanel()
    {
        // The cast to a reference throws when the current screen is not an options list, so call
        // this only on the options and language screens.
        return dynamic_cast<GAME_OPTIONS_LIST_PANEL &>(*Sequence->GetCurrentPanel());
    }
};
} // namespace

TEST_F(GameOptionMenuPanelsTest, TheOptionsKeepTheLineChosenAndComeBackToIt)
{
    Open(GAME_OPTIONS_MENU_PANEL::PANEL_INDEX);
    EXPECT_EQ(GetListTexts(),
              (std::vector<std::u16string>{u"Manette", u"Clavier", u"Techniques", u"Langue", u"Retour"}));
    EXPECT_EQ(GetListPanel().GetSelectedLineIndex(), 0);
    EXPECT_EQ(GetListSelection(), 0);
    // GetSetting asks with NO_SETTING as the default, so a 0 here can only have been stored by the
    // screen itself.
    EXPECT_EQ(GetSetting("OptionsSelectedIndex"), 0) << "the first visit makes the setting";

    Press(DOWN);
    EXPECT_EQ(GetListPanel().GetSelectedLineIndex(), 1);
    EXPECT_EQ(GetSetting("OptionsSelectedIndex"), 0) << "written on validate only";
    Press(VALIDATE);
    ExpectRequest(GAME_KEYBOARD_PANEL::PANEL_INDEX,
                  SOUNDS{"interface_list_box_change", "interface_validate"});
    EXPECT_EQ(GetSetting("OptionsSelectedIndex"), 1);

    Open(GAME_KEYBOARD_PANEL::PANEL_INDEX);
    Press(BACK);
    ExpectRequest(GAME_OPTIONS_MENU_PANEL::PANEL_INDEX, SOUNDS{"interface_back"});
    // A plain Update instead of Open: the switch back has to come from the keyboard screen's own
    // request.
    Sequence->Update();
    EXPECT_EQ(GetListPanel().GetSelectedLineIndex(), 1) << "back from the keyboard on its line";
    EXPECT_EQ(GetListSelection(), 1);

    // Back leaves for the main menu and keeps the line, validate in the same frame or not.
    Press(DOWN);
    TakeSounds();
    PressValidateAndBack();
    ExpectRequest(GAME_MAIN_MENU_PANEL::PANEL_INDEX, SOUNDS{"interface_back"});
    EXPECT_EQ(GetSetting("OptionsSelectedIndex"), 1);
}

TEST_F(GameOptionMenuPanelsTest, EachOptionsLineOpensItsScreenWithItsSound)
{
    // The rows follow the list's order. The last line, "Retour", is chosen with validate like the
    // others but leaves for the main menu with the back sound.
    const struct
    {
        INT32 Line;
        INT32 PanelIndex;
        const char *Sound;
    } line_table[] = {{0, GAME_JOYPAD_PANEL::PANEL_INDEX, "interface_validate"},
                      {1, GAME_KEYBOARD_PANEL::PANEL_INDEX, "interface_validate"},
                      {2, GAME_TECHNIQUE_MENU_PANEL::PANEL_INDEX, "interface_validate"},
                      {3, GAME_OPTIONS_LANGUAGE_MENU_PANEL::PANEL_INDEX, "interface_validate"},
                      {4, GAME_MAIN_MENU_PANEL::PANEL_INDEX, "interface_back"}};
    for (const auto &line : line_table)
    {
        SCOPED_TRACE(line.Line);
        // Must come before Open, as the screen takes its starting line from the setting when it is
        // built. With 3, the list opens on "Langue" and validate asks for the language screen.
        Sequence->SetSetting(PRIMITIVE_NAME("OptionsSelectedIndex"), line.Line);
        // The request of the pass before is still waiting; this one replaces it, and the options
        // screen is built anew even though it is already the current one.
        Open(GAME_OPTIONS_MENU_PANEL::PANEL_INDEX);
        EXPECT_EQ(GetListSelection(), line.Line);
        Press(VALIDATE);
        ExpectRequest(line.PanelIndex, SOUNDS{line.Sound});
        EXPECT_EQ(GetSetting("OptionsSelectedIndex"), line.Line);
    }
}

TEST_F(GameOptionMenuPanelsTest, WithoutPlayerOnesPadTheScreensMoveButNeverAct)
{
    for (const INT32 panel_index :
         {GAME_OPTIONS_MENU_PANEL::PANEL_INDEX, GAME_OPTIONS_LANGUAGE_MENU_PANEL::PANEL_INDEX,
          GAME_OPTIONS_AUDIO_MENU_PANEL::PANEL_INDEX, GAME_JOYPAD_PANEL::PANEL_INDEX})
    {
        SCOPED_TRACE(panel_index);
        // The pass before took the pad from player one, so each pass starts by giving it back.
        Input->SetPlayerJoypadIndex(0, 0);
        Open(panel_index);
        // Taken away only once the screen is up, so the presses below reach a screen whose player
        // one has no pad.
        Input->SetPlayerJoypadIndex(0, NO_INDEX);
        // Counts on the order of the panel indices to pick the two screens with a list, options
        // and language; the audio and pad screens lie above them.
        if (panel_index <= GAME_OPTIONS_LANGUAGE_MENU_PANEL::PANEL_INDEX)
        {
            Press(DOWN);
            EXPECT_EQ(GetListPanel().GetSelectedLineIndex(), 1) << "the first pad still moves the list";
        }
        Press(VALIDATE);
        Press(BACK);
        EXPECT_FALSE(Sequence->IsSwitchPending());
        EXPECT_EQ(GetSetting("OptionsSelectedIndex"), 0);
    }
}

TEST_F(GameOptionMenuPanelsTest, ALanguageLineSwitchesTheTextsOfTheScreensBuiltAfter)
{
    FOREIGN_SYSTEM &language = *FOREIGN_SYSTEM::GetInstance();
    Open(GAME_OPTIONS_LANGUAGE_MENU_PANEL::PANEL_INDEX);
    EXPECT_EQ(GetListTexts(), (std::vector<std::u16string>{u"Français", u"English", u"Nederlands"}));
    EXPECT_EQ(GetSetting("LanguageIndex"), 0);
    Press(DOWN);
    Press(DOWN);
    Press(VALIDATE);
    ExpectRequest(GAME_OPTIONS_MENU_PANEL::PANEL_INDEX,
                  SOUNDS{"interface_list_box_change", "interface_list_box_change", "interface_validate"});
    EXPECT_EQ(GetSetting("LanguageIndex"), 2);
    EXPECT_STREQ(language.GetLanguageName().GetNameCharacters(), "dutch");

    // The options screen is built in this Update, after the language has changed, so its list and
    // title come out in Dutch.
    Sequence->Update();
    EXPECT_EQ(GetListTexts(),
              (std::vector<std::u16string>{u"Controller", u"Toetsenbord", u"Technieken", u"Taal", u"Terug"}));
    EXPECT_EQ(GetLabelText(Sequence->GetCurrentPanel()->FindTextBox(PRIMITIVE_TEXT("TEXT_TITLE"))),
              u"Opties");

    // Dutch again: nothing is loaded, yet the line is kept and the screen returns as a choice.
    const COUNTED_REF_TO_<FOREIGN_LANGUAGE> dutch(language.GetCurrentLanguage());
    Sequence->SetSetting(PRIMITIVE_NAME("LanguageIndex"), 1);
    Open(GAME_OPTIONS_LANGUAGE_MENU_PANEL::PANEL_INDEX);
    Press(DOWN);
    Press(VALIDATE);
    ExpectRequest(GAME_OPTIONS_MENU_PANEL::PANEL_INDEX,
                  SOUNDS{"interface_list_box_change", "interface_validate"});
    EXPECT_EQ(GetSetting("LanguageIndex"), 2);
    // The same object, not just the same name. The reference held in dutch keeps it alive, so a
    // newly loaded language could not turn up at its address.
    EXPECT_EQ(language.GetCurrentLanguage(), dutch.Get());
}

TEST_F(GameOptionMenuPanelsTest, ALanguageLineOutsideTheTableOrBackOnlyReturns)
{
    // The two lines just outside the table of three languages, whose valid lines are 0 to 2.
    for (const INT32 line : {-1, 3})
    {
        SCOPED_TRACE(line);
        Sequence->SetSetting(PRIMITIVE_NAME("LanguageIndex"), line);
        Open(GAME_OPTIONS_LANGUAGE_MENU_PANEL::PANEL_INDEX);
        // The panel takes the stored line as it is, without pulling it into range.
        EXPECT_EQ(GetListPanel().GetSelectedLineIndex(), line);
        Press(VALIDATE);
        // Validate on such a line counts as leaving: the back sound plays, and neither the setting
        // nor the language changes.
        ExpectRequest(GAME_OPTIONS_MENU_PANEL::PANEL_INDEX, SOUNDS{"interface_back"});
        EXPECT_EQ(GetSetting("LanguageIndex"), line);
        EXPECT_STREQ(FOREIGN_SYSTEM::GetInstance()->GetLanguageName().GetNameCharacters(), "french");
    }
    Sequence->SetSetting(PRIMITIVE_NAME("LanguageIndex"), 1);
    Open(GAME_OPTIONS_LANGUAGE_MENU_PANEL::PANEL_INDEX);
    PressValidateAndBack();
    ExpectRequest(GAME_OPTIONS_MENU_PANEL::PANEL_INDEX, SOUNDS{"interface_back"});
    EXPECT_STREQ(FOREIGN_SYSTEM::GetInstance()->GetLanguageName().GetNameCharacters(), "french");
}

TEST_F(GameOptionMenuPanelsTest, ThePagesToComeAndTheControlPicturesReturnToTheOptions)
{
    for (const INT32 panel_index :
         {GAME_OPTIONS_AUDIO_MENU_PANEL::PANEL_INDEX, GAME_OPTIONS_VIDEO_MENU_PANEL::PANEL_INDEX,
          GAME_KEYBOARD_PANEL::PANEL_INDEX, GAME_JOYPAD_PANEL::PANEL_INDEX})
        for (const INT32 button : {VALIDATE, BACK})
        {
            SCOPED_TRACE(testing::Message() << panel_index << ", button " << button);
            GAME_PANEL &panel = Open(panel_index);
            // Audio and video lie below the keyboard's index; they are the two that show the
            // message.
            if (panel_index < GAME_KEYBOARD_PANEL::PANEL_INDEX)
            {
                EXPECT_EQ(GetLabelText(panel.FindTextBox(PRIMITIVE_TEXT("TEXT_MESSAGE"))),
                          Translate("not implemented"));
            }
            Press(button);
            // There is nothing to choose on these four screens, so validate leaves just as back
            // does, with the back sound.
            ExpectRequest(GAME_OPTIONS_MENU_PANEL::PANEL_INDEX, SOUNDS{"interface_back"});
        }
}

TEST_F(GameOptionMenuPanelsTest, TheControlScreensShowTheLanguagesPictureOnTheSharedLayout)
{
    // A spot of a key cap on the keyboard's picture, of the dark background on the pad's.
    const auto get_key_cap_spot = [this](const std::vector<UINT8> &frame)
    {
        const UINT32 pixel = GetPixel(frame, 45, 95);
        // Takes the three low bytes of the packed pixel apart and drops the top one: 0x00C0B8B4
        // gives 192, 184 and 180.
        return std::vector<UINT32>{(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF};
    };
    const auto draw = [this]()
    {
        Sequence->GetCurrentPanel()->Show();
        return DrawFrame();
    };
    // The language is set before the screen opens, because the name of the background picture is
    // chosen from it.
    FOREIGN_SYSTEM::GetInstance()->SetLanguage(PRIMITIVE_NAME("english"));
    GAME_PANEL &joypad_screen = Open(GAME_JOYPAD_PANEL::PANEL_INDEX);
    EXPECT_STREQ(joypad_screen.GetLayoutFileName().GetCharacters(), "game_keyboard_gui.txt");
    const DISPLAY_PANEL *background = joypad_screen.FindPanel(PRIMITIVE_TEXT("PANEL_BACKGROUND"));
    ASSERT_NE(background, nullptr);
    EXPECT_STREQ(background->TextureName.GetCharacters(), "gamepad_control_english");
    for (const UINT32 channel : get_key_cap_spot(draw()))
        EXPECT_LT(channel, 0x70u);
    GRAPHIC_TEXTURE_POOL &pool = *GRAPHIC_TEXTURE_POOL::GetInstance();
    // A link does not keep the texture alive, unlike a counted reference, so it can tell later
    // whether the pool still holds the picture.
    const COUNTED_LINK_TO_<GRAPHIC_TEXTURE> pad_picture(
        pool.GetTexture(PRIMITIVE_TEXT("gamepad_control_english")).Get());
    // Without this check the link could have been invalid from the start, and the test for the
    // freed picture below would prove nothing.
    ASSERT_TRUE(pad_picture.IsValid());

    GAME_PANEL &keyboard_screen = Open(GAME_KEYBOARD_PANEL::PANEL_INDEX);
    EXPECT_FALSE(pad_picture.IsValid()) << "the closed screen's picture is freed";
    // The old pointer belonged to the pad's screen, which the switch has closed, so the background
    // is looked up again on the new one.
    background = keyboard_screen.FindPanel(PRIMITIVE_TEXT("PANEL_BACKGROUND"));
    ASSERT_NE(background, nullptr);
    EXPECT_STREQ(background->TextureName.GetCharacters(), "keyboard_control_english");
    const std::vector<UINT8> english_frame = draw();
    // Bright means above 176 in each channel, where the pad's picture had to stay below 112 at the
    // same spot; the gap keeps the two pictures apart.
    for (const UINT32 channel : get_key_cap_spot(english_frame))
        EXPECT_GT(channel, 0xB0u);

    // The French picture shows other words over the same keys.
    FOREIGN_SYSTEM::GetInstance()->SetLanguage(PRIMITIVE_NAME("french"));
    Open(GAME_JOYPAD_PANEL::PANEL_INDEX);
    GAME_PANEL &french_screen = Open(GAME_KEYBOARD_PANEL::PANEL_INDEX);
    background = french_screen.FindPanel(PRIMITIVE_TEXT("PANEL_BACKGROUND"));
    ASSERT_NE(background, nullptr);
    EXPECT_STREQ(background->TextureName.GetCharacters(), "keyboard_control_french");
    const std::vector<UINT8> french_frame = draw();
    // The spot lies on a key cap without words, so it has to match, while the whole frames must
    // differ because of the words elsewhere.
    EXPECT_EQ(get_key_cap_spot(french_frame), get_key_cap_spot(english_frame));
    EXPECT_NE(french_frame, english_frame);
}

TEST(GameControlPicturePanel, NamesTheLanguagesPictureAndTheFrenchOneWithoutLanguage)
{
    // Needs no fixture: the picture's name is put together from the language name alone, and the
    // panel is never loaded.
    const GAME_KEYBOARD_PANEL keyboard;
    EXPECT_EQ(keyboard.GetPictureName(PRIMITIVE_NAME("dutch")), PRIMITIVE_TEXT("keyboard_control_dutch"));
    EXPECT_EQ(keyboard.GetPictureName(PRIMITIVE_NAME()), PRIMITIVE_TEXT("keyboard_control_french"));
}
