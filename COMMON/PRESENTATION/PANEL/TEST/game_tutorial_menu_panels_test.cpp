// The tutorial and lessons menus on the run folder's layouts and dictionaries, made by the
// factory and switched by a menu sequence as the game does.

#include "COMMON/PRESENTATION/PANEL/TEST/game_panel_run_folder_fixture.h"
#include "COMMON/PRESENTATION/PANEL/game_lessons_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_main_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_menu_panel_entry.h"
#include "COMMON/PRESENTATION/PANEL/game_tutorial_list_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_tutorial_menu_panel.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A menu sequence over the tutorial's screens, player one on the first pad.
class GameTutorialMenuPanelsTest : public GameMenuSequenceRunFolderTest
{
protected:
    static void SetUpTestSuite()
    {
        GameMenuSequenceRunFolderTest::SetUpTestSuite();
        static const bool it_is_registered =
            (RegisterMenuPanel<GAME_MAIN_MENU_PANEL>(), RegisterMenuPanel<GAME_TUTORIAL_MENU_PANEL>(),
             RegisterMenuPanel<GAME_LESSONS_MENU_PANEL>(), true);
        (void)it_is_registered;
    }
    // Switches to the screen of the index; the sounds played so far are dropped.
    GAME_TUTORIAL_LIST_PANEL &Open(INT32 panel_index)
    {
        Sequence->RequestPanel(panel_index);
        Sequence->Update();
        EXPECT_EQ(Sequence->GetPanelIndex(), panel_index);
        EXPECT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
        TakeSounds();
        return dynamic_cast<GAME_TUTORIAL_LIST_PANEL &>(*Sequence->GetCurrentPanel());
    }
    // Moves player one's selection down to the line, one frame per line.
    void MoveDownTo(INT32 line_index)
    {
        for (INT32 index = 0; index < line_index; ++index)
            Press(DOWN);
        TakeSounds();
    }
    // The texts the current screen's list shows.
    std::vector<std::u16string> GetListTexts()
    {
        std::vector<std::u16string> texts;
        const DISPLAY_LIST_BOX *list =
            Sequence->GetCurrentPanel()->FindListBox(PRIMITIVE_TEXT(GAME_TUTORIAL_LIST_PANEL::LIST_BOX_NAME));
        for (INT32 index = 0; list != nullptr && index < list->InterfaceTextTable.GetItemCount(); ++index)
            texts.push_back(ToU16(list->InterfaceTextTable[index]->Text));
        return texts;
    }
    INT32 GetListSelection()
    {
        const DISPLAY_LIST_BOX *list =
            Sequence->GetCurrentPanel()->FindListBox(PRIMITIVE_TEXT(GAME_TUTORIAL_LIST_PANEL::LIST_BOX_NAME));
        return list != nullptr ? list->SelectionIndex : -2;
    }
};
} // namespace

TEST_F(GameTutorialMenuPanelsTest, TheTutorialMenuShowsFourLinesAndLeadsToTheLessons)
{
    Open(GAME_TUTORIAL_MENU_PANEL::PANEL_INDEX);
    EXPECT_EQ(GetListTexts(), (std::vector<std::u16string>{u"Leçons", u"Entraînement aux techniques",
                                                           u"Combat commenté", u"Retour"}));
    Press(VALIDATE);
    EXPECT_EQ(TakeSounds(), SOUNDS{"interface_validate"});
    EXPECT_EQ(Sequence->GetPanelIndex(), GAME_LESSONS_MENU_PANEL::PANEL_INDEX);
    Sequence->Update();
    EXPECT_EQ(GetSetting("TutorialSelectedLineIndex"), 0);
    EXPECT_EQ(GetSetting("ReturnMenuIndex"), GAME_TUTORIAL_MENU_PANEL::PANEL_INDEX);
}

// Back, or validate on the last line, leaves for the main menu keeping no line; the return to the
// tutorial menu is written all the same.
TEST_F(GameTutorialMenuPanelsTest, BackLeavesTheTutorialLineUnkept)
{
    for (const bool it_validates_the_last_line : {false, true})
    {
        SCOPED_TRACE(it_validates_the_last_line ? "validate on the last line" : "back");
        Sequence->SetSetting(PRIMITIVE_NAME("TutorialSelectedLineIndex"), 1);
        Sequence->SetSetting(PRIMITIVE_NAME("ReturnMenuIndex"), 3);
        GAME_TUTORIAL_LIST_PANEL &panel = Open(GAME_TUTORIAL_MENU_PANEL::PANEL_INDEX);
        EXPECT_EQ(panel.GetSelectedLineIndex(), 1);
        EXPECT_EQ(GetListSelection(), 1);
        MoveDownTo(2);
        EXPECT_EQ(panel.GetSelectedLineIndex(), 3);
        Press(it_validates_the_last_line ? VALIDATE : BACK);
        EXPECT_TRUE(panel.IsBackRequested());
        EXPECT_EQ(TakeSounds(), SOUNDS{"interface_back"});
        EXPECT_EQ(Sequence->GetPanelIndex(), GAME_MAIN_MENU_PANEL::PANEL_INDEX);
        Sequence->Update();
        EXPECT_EQ(GetSetting("TutorialSelectedLineIndex"), 1);
        EXPECT_EQ(GetSetting("ReturnMenuIndex"), GAME_TUTORIAL_MENU_PANEL::PANEL_INDEX);
    }
}

// The explained bout closes the screen, after its sound, keeping the line and the return here.
TEST_F(GameTutorialMenuPanelsTest, TheThirdLineStartsTheTurnBasedBout)
{
    Open(GAME_TUTORIAL_MENU_PANEL::PANEL_INDEX);
    MoveDownTo(2);
    Press(VALIDATE);
    EXPECT_EQ(TakeSounds(), SOUNDS{"interface_validate"});
    EXPECT_EQ(Sequence->GetCurrentPanel(), nullptr);
    EXPECT_EQ(Sequence->GetPanelIndex(), GAME_MENU_SEQUENCE::NO_PANEL);
    EXPECT_EQ(GetSetting("TutorialSelectedLineIndex"), 2);
    EXPECT_EQ(GetSetting("ReturnMenuIndex"), GAME_TUTORIAL_MENU_PANEL::PANEL_INDEX);
    EXPECT_EQ(Open(GAME_TUTORIAL_MENU_PANEL::PANEL_INDEX).GetSelectedLineIndex(), 2);
}

TEST_F(GameTutorialMenuPanelsTest, WithoutPlayerOnesPadTheTutorialMenuNeverActs)
{
    Open(GAME_TUTORIAL_MENU_PANEL::PANEL_INDEX);
    Input->SetPlayerJoypadIndex(0, NO_INDEX);
    Press(VALIDATE);
    Press(BACK);
    EXPECT_EQ(TakeSounds(), SOUNDS{});
    EXPECT_FALSE(Sequence->IsSwitchPending());
}

// A lesson started keeps its line and the return to the lessons, which open again on it.
TEST_F(GameTutorialMenuPanelsTest, ALessonStartedBringsTheLessonsBackOnItsLine)
{
    Open(GAME_LESSONS_MENU_PANEL::PANEL_INDEX);
    EXPECT_EQ(GetListTexts().size(), 8u);
    EXPECT_EQ(GetListTexts()[0], u"Leçon 1 : le salut");
    MoveDownTo(4);
    Press(VALIDATE);
    EXPECT_EQ(TakeSounds(), SOUNDS{"interface_validate"});
    EXPECT_EQ(Sequence->GetCurrentPanel(), nullptr);
    EXPECT_EQ(GetSetting("LessonSelectedLineIndex"), 4);
    EXPECT_EQ(GetSetting("ReturnMenuIndex"), GAME_LESSONS_MENU_PANEL::PANEL_INDEX);
    GAME_TUTORIAL_LIST_PANEL &lessons = Open(GAME_LESSONS_MENU_PANEL::PANEL_INDEX);
    EXPECT_EQ(lessons.GetSelectedLineIndex(), 4);
    EXPECT_EQ(GetListSelection(), 4);
}

TEST_F(GameTutorialMenuPanelsTest, BackOnTheLessonsWritesNothing)
{
    Sequence->SetSetting(PRIMITIVE_NAME("ReturnMenuIndex"), 3);
    Open(GAME_LESSONS_MENU_PANEL::PANEL_INDEX);
    MoveDownTo(3);
    Press(BACK);
    EXPECT_EQ(TakeSounds(), SOUNDS{"interface_back"});
    EXPECT_EQ(Sequence->GetPanelIndex(), GAME_TUTORIAL_MENU_PANEL::PANEL_INDEX);
    Sequence->Update();
    EXPECT_EQ(GetSetting("LessonSelectedLineIndex"), 0) << "the first visit's line";
    EXPECT_EQ(GetSetting("ReturnMenuIndex"), 3);
}
