// The career's entrance on the run folder's layouts, in French: the judoka presentation and the
// name entry, loaded by a menu sequence of their own over a fresh profile.

#include "COMMON/INFORMATION/game_profile.h"
#include "COMMON/PRESENTATION/PANEL/TEST/game_panel_run_folder_fixture.h"
#include "COMMON/PRESENTATION/PANEL/game_judoka_name_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_judoka_presentation_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_message_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_menu_panels.h"
#include "COMMON/PRESENTATION/TEST/presentation_test_application.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class GameCareerEntranceScreensTest : public GamePanelRunFolderTest
{
protected:
    static void SetUpTestSuite()
    {
        GamePanelRunFolderTest::SetUpTestSuite();
        static const bool it_is_registered = (RegisterMenuPanel<GAME_MAIN_MENU_PANEL>(),
                                              RegisterMenuPanel<GAME_JUDOKA_PRESENTATION_MENU_PANEL>(),
                                              RegisterMenuPanel<GAME_JUDOKA_NAME_MENU_PANEL>(), true);
        (void)it_is_registered;
    }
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
        for (const GAME_PANEL_REF &panel : Panels)
            if (panel->GetUserInterface() != nullptr)
                panel->Close();
        Panels.clear();
        Sequence.Reset();
        GamePanelRunFolderTest::TearDown();
    }

    template <typename PANEL> COUNTED_REF_TO_<PANEL> LoadScreen()
    {
        COUNTED_REF_TO_<PANEL> panel(new PANEL);
        panel->Load(Sequence.Get());
        EXPECT_NE(panel->GetUserInterface(), nullptr);
        Panels.push_back(GAME_PANEL_REF(panel.Get()));
        TakeSounds();
        return panel;
    }
    // One frame with the button just pressed, then one with every button up, so that a
    // direction pressed again is not held back by its auto-repeat.
    template <typename PANEL> void Tap(PANEL &panel, INT32 button)
    {
        Press(panel, 0, button);
        panel.Update();
    }
    INT32 GetRequestedPanel() const
    {
        return Sequence->IsSwitchPending() ? Sequence->GetPanelIndex() : GAME_MENU_SEQUENCE::NO_PANEL;
    }
    INT32 Setting(const char *name) { return Sequence->GetSetting(PRIMITIVE_NAME(name), -1); }
    GAME_JUDOKA_CONFIGURATION &Career() { return Application.GetProfile().GetCurrentJudoka(); }
    // The selected item of each letter column.
    std::vector<INT32> GetColumnSelections(const GAME_PANEL &panel) const
    {
        std::vector<INT32> selections;
        for (INT32 column = 1; column <= GAME_JUDOKA_NAME_MENU_PANEL::COLUMN_COUNT; ++column)
        {
            const auto *list = dynamic_cast<const DISPLAY_LIST_BOX *>(
                panel.FindIndexedControl(PRIMITIVE_TEXT("LISTBOX_OPTIONS_MENU_"), column));
            selections.push_back(list != nullptr ? list->SelectionIndex : -2);
        }
        return selections;
    }
    std::string GetLabel(const GAME_PANEL &panel, const char *name) const
    {
        const DISPLAY_TEXT_BOX *text_box = panel.FindTextBox(PRIMITIVE_TEXT(name));
        return text_box != nullptr ? text_box->TextLabel.GetNameCharacters() : "(none)";
    }
    bool IsShown(const GAME_PANEL &panel, const char *name) const
    {
        const DISPLAY_CONTROL *control = panel.GetUserInterface()->FindControlByName(PRIMITIVE_TEXT(name));
        return control != nullptr && control->ItIsVisible;
    }

    PRESENTATION_TEST_APPLICATION Application;
    COUNTED_REF_TO_<GAME_MENU_SEQUENCE> Sequence;
    std::vector<GAME_PANEL_REF> Panels;
};
} // namespace

TEST_F(GameCareerEntranceScreensTest, TheLetterGridWrapsTypesRemovesAndRefusesPastNineLetters)
{
    EXPECT_EQ(GAME_JUDOKA_NAME_MENU_PANEL::GetLetter(6, 3), u'.');
    EXPECT_EQ(GAME_JUDOKA_NAME_MENU_PANEL::GetLetter(7, 3), u'-');
    EXPECT_EQ(GAME_JUDOKA_NAME_MENU_PANEL::GetLetter(1, 1), u'H');
    EXPECT_EQ(GAME_JUDOKA_NAME_MENU_PANEL::GetLetter(8, 0), u' ') << "outside the grid";
    EXPECT_EQ(GAME_JUDOKA_NAME_MENU_PANEL::GetLetter(1, 4), u' ');

    Career().Head = 4;
    auto panel = LoadScreen<GAME_JUDOKA_NAME_MENU_PANEL>();
    EXPECT_EQ(panel->FindPanel(PRIMITIVE_TEXT("PANEL_PLAYER"))->TextureName.GetCharacters(),
              std::string("select05"));
    EXPECT_EQ(GetColumnSelections(*panel), (std::vector<INT32>{0, 4, 4, 4, 4, 4, 4}));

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
    EXPECT_EQ(GetColumnSelections(*panel), (std::vector<INT32>{4, 4, 4, 4, 4, 4, 3}));

    // MenuY and MenuX on an empty name are refused.
    Tap(*panel, GAME_JOYPAD::MENU_Y_BUTTON);
    Tap(*panel, MENU_X);
    EXPECT_EQ(TakeSounds(), (SOUNDS{"invalid_action", "invalid_action"}));
    EXPECT_EQ(GetRequestedPanel(), GAME_MENU_SEQUENCE::NO_PANEL);

    Tap(*panel, VALIDATE);
    Tap(*panel, LEFT);
    Tap(*panel, VALIDATE);
    EXPECT_EQ(ToU16(panel->GetEnteredName()), u"-.");
    for (INT32 letter = 2; letter < 10; ++letter)
        Tap(*panel, VALIDATE);
    EXPECT_EQ(panel->GetEnteredName().GetItemCount(), 9);
    EXPECT_EQ(TakeSounds().back(), "invalid_action") << "the tenth letter";
    Tap(*panel, GAME_JOYPAD::MENU_Y_BUTTON);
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
    Sequence->SetSetting(PRIMITIVE_NAME("CareerSelectedJudoka"), 0);
    auto panel = LoadScreen<GAME_JUDOKA_PRESENTATION_MENU_PANEL>();
    EXPECT_EQ(GetLabel(*panel, "TEXT_PANEL_START"), "ButtonCreate");
    EXPECT_EQ(GetLabel(*panel, "TEXT_JUDOKA_PROFILE_DESCRIPTION"), "PROFILE_0");
    EXPECT_FALSE(IsShown(*panel, "TEXT_DAN"));
    EXPECT_TRUE(IsShown(*panel, "PANEL_PORTRAIT_PLAYER_SELECTED_GLOW"));
    EXPECT_FALSE(IsShown(*panel, "PANEL_PORTRAIT_1"));
    EXPECT_EQ(Setting("EnableSaveCareer"), 1);

    // Models wrap 7 <-> 0; the frame is the portrait grown by 13 on every side.
    Tap(*panel, LEFT);
    EXPECT_EQ(panel->GetSelectedModel(), 7);
    EXPECT_EQ(TakeSounds(), SOUNDS{"interface_character_selection"});
    EXPECT_EQ(GetLabel(*panel, "TEXT_JUDOKA_PROFILE_DESCRIPTION"), "PROFILE_7");
    EXPECT_EQ(panel->FindPanel(PRIMITIVE_TEXT("PANEL_PLAYER"))->TextureName.GetCharacters(),
              std::string("select08"));
    std::vector<REAL32> portrait =
        GetRectangle(panel->FindIndexedControl(PRIMITIVE_TEXT("PANEL_PORTRAIT_"), 8));
    ExpectRectangle(GetRectangle(panel->FindPanel(PRIMITIVE_TEXT("PANEL_PORTRAIT_PLAYER_SELECTED"))),
                    {portrait[0] - 13.0f, portrait[1] - 13.0f, portrait[2] + 13.0f, portrait[3] + 13.0f});
    Tap(*panel, RIGHT);
    Tap(*panel, RIGHT);
    EXPECT_EQ(panel->GetSelectedModel(), 1);

    // Validate makes the judoka from model 1 and opens the name entry, the championship reset.
    Sequence->SetSetting(PRIMITIVE_NAME("CareerSelectedChampionship"), 3);
    TakeSounds();
    Tap(*panel, VALIDATE);
    EXPECT_EQ(GetRequestedPanel(), GAME_JUDOKA_NAME_MENU_PANEL::PANEL_INDEX);
    EXPECT_EQ(TakeSounds(), SOUNDS{"interface_validate"});
    EXPECT_EQ(Career().Head, 1);
    EXPECT_TRUE(Career().IsCareerTouched());
    EXPECT_EQ(Setting("CareerSelectedChampionship"), 0);
    EXPECT_EQ(Setting("CareerSelectedChampionshipPosition"), 0);
    EXPECT_EQ(Setting("CareerSelectedJudoka"), 1);

    // A named judoka in use: continue is offered, directions are refused, back asks.
    Career().Name = ToForeign(u"Ana");
    panel->Close();
    panel = LoadScreen<GAME_JUDOKA_PRESENTATION_MENU_PANEL>();
    EXPECT_EQ(GetLabel(*panel, "TEXT_PANEL_START"), "ButtonContinue");
    EXPECT_FALSE(IsShown(*panel, "PANEL_PORTRAIT_PLAYER_SELECTED_GLOW"));
    EXPECT_FALSE(IsShown(*panel, "TEXT_JUDOKA_PROFILE_DESCRIPTION"));
    EXPECT_EQ(GetShownText(panel->FindTextBox(PRIMITIVE_TEXT("TEXT_NAME"))), u"Nom : Ana");
    Tap(*panel, UP);
    EXPECT_EQ(TakeSounds(), SOUNDS{"invalid_action"});
    Tap(*panel, BACK);
    EXPECT_EQ(panel->GetPendingQuestion(), GAME_JUDOKA_PRESENTATION_MENU_PANEL::QUESTION_Quit);
    EXPECT_EQ(GetRequestedPanel(), GAME_MENU_SEQUENCE::NO_PANEL);
    EXPECT_TRUE(Application.GetMessagePanel().IsShown()) << "the question is up";
}
