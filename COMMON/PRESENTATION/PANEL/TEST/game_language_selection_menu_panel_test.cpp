// The language choice before the game runs, on the run folder's layout and fonts, drawing its
// own frames on the offscreen GL device.

#include "COMMON/PRESENTATION/PANEL/TEST/game_panel_run_folder_fixture.h"
#include "COMMON/PRESENTATION/PANEL/game_language_selection_menu_panel.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The screen loaded as its owner does, player one on the first pad.
class GameLanguageSelectionTest : public GamePanelRunFolderTest
{
protected:
    // What the back buffer holds before each pass: a pass that draws nothing leaves it.
    static constexpr UINT32 UNDRAWN = 0xFFFF00FFu;
    // The layout's black backdrop over the whole screen.
    static constexpr UINT32 BACKDROP = 0xFF000000u;

    void SetUp() override
    {
        GamePanelRunFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        Input->SetPlayerJoypadIndex(0, 0);
        Panel = new GAME_LANGUAGE_SELECTION_MENU_PANEL;
        const COUNTED_REF_TO_<GAME_MENU_SEQUENCE> sequence(new GAME_MENU_SEQUENCE);
        Panel->Load(sequence.Get());
        ASSERT_NE(Panel->GetUserInterface(), nullptr);
        ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
        List = Panel->FindListBox(PRIMITIVE_TEXT(GAME_LANGUAGE_SELECTION_MENU_PANEL::LIST_BOX_NAME));
        ASSERT_NE(List, nullptr);
    }
    void TearDown() override
    {
        if (!Panel.IsNull())
            Panel->Close();
        Panel.Reset();
        GamePanelRunFolderTest::TearDown();
    }

    // One pass of the screen, player one's button (0 for none) just pressed in the input frame
    // the pass opens; answers the back buffer after it.
    std::vector<UINT8> Pass(INT32 button = 0)
    {
        ReleaseButtons();
        if (button != 0)
        {
            INPUT_BUTTON &pressed = *Input->GetTableJoypad(0)->GetButton(button);
            pressed.Value = 1.0f;
            pressed.PreviousValue = 0.0f;
            pressed.ValueStamp = pressed.PreviousStamp = INPUT_BUTTON::GetFrameCounter() + 1;
        }
        EXPECT_TRUE(Device->Clear(HOST_CLEAR_TARGET, UNDRAWN, 1.0f, 0));
        Panel->Update();
        return ReadBack();
    }
    // The number of pixels of the rectangle (left, top, right, bottom; the whole screen when
    // empty) that are not the colour.
    INT32 CountOtherPixels(const std::vector<UINT8> &frame, UINT32 color, std::vector<REAL32> rectangle = {})
    {
        if (rectangle.empty())
            rectangle = {0.0f, 0.0f, REAL32(SCREEN_WIDTH), REAL32(SCREEN_HEIGHT)};
        INT32 count = 0;
        for (INT32 row = INT32(rectangle[1]); row < INT32(rectangle[3]); ++row)
            for (INT32 column = INT32(rectangle[0]); column < INT32(rectangle[2]); ++column)
                count += GetPixel(frame, column, row) != color ? 1 : 0;
        return count;
    }
    bool IsUndrawn(const std::vector<UINT8> &frame) { return CountOtherPixels(frame, UNDRAWN) == 0; }
    std::vector<std::u16string> GetListTexts() const
    {
        std::vector<std::u16string> texts;
        for (INT32 index = 0; index < List->InterfaceTextTable.GetItemCount(); ++index)
            texts.push_back(ToU16(List->InterfaceTextTable[index]->Text));
        return texts;
    }

    COUNTED_REF_TO_<GAME_LANGUAGE_SELECTION_MENU_PANEL> Panel;
    DISPLAY_LIST_BOX *List = nullptr;
};
} // namespace

TEST_F(GameLanguageSelectionTest, TheOfferedLanguagesStandUnderTheirOwnNamesInTheMiddle)
{
    EXPECT_EQ(Panel->GetMenuSequence(), nullptr) << "the given sequence is not kept";
    EXPECT_EQ(GetListTexts(), (std::vector<std::u16string>{u"Français", u"Nederlands"}));
    EXPECT_EQ(Panel->GetLineCount(), 2);
    EXPECT_STREQ(Panel->GetLineLanguageName(0).GetNameCharacters(), "french");
    EXPECT_STREQ(Panel->GetLineLanguageName(1).GetNameCharacters(), "dutch");
    EXPECT_EQ(List->SelectionIndex, 0);
    EXPECT_EQ(Panel->GetSelectedLineIndex(), 0);
    const MATH_VECTOR_2 extent = List->GetTextExtent();
    EXPECT_GT(extent.X, 50.0f);
    ExpectRectangle(GetScreenRectangle(List), {320.0f - extent.X / 2, 240.0f - extent.Y / 2,
                                               320.0f + extent.X / 2, 240.0f + extent.Y / 2});
    for (const char *hidden : {"PANEL_PAD_BACKGROUND", "TEXT_PAD"})
    {
        const DISPLAY_CONTROL *control = Panel->GetUserInterface()->FindControlByName(PRIMITIVE_TEXT(hidden));
        ASSERT_NE(control, nullptr) << hidden;
        EXPECT_FALSE(control->ItIsVisible) << hidden;
    }
    EXPECT_FALSE(Panel->IsDone());
}

TEST_F(GameLanguageSelectionTest, EachPassDrawsAWholeFrameOfTheScreenAlone)
{
    // A shown interface over the whole screen is not drawn by the screen's own frames.
    Show("game_keyboard_gui.txt", "");
    const std::vector<UINT8> frame = Pass();
    const std::vector<REAL32> list = GetScreenRectangle(List);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_GT(CountOtherPixels(frame, BACKDROP, list), 200) << "the languages' names";
    EXPECT_EQ(CountOtherPixels(frame, UNDRAWN, {}), SCREEN_WIDTH * SCREEN_HEIGHT) << "a whole frame";
    for (const auto &spot : {std::pair<INT32, INT32>{5, 240}, {635, 240}, {320, 150}, {320, 330}})
        EXPECT_EQ(GetPixel(frame, spot.first, spot.second), BACKDROP) << spot.first << ", " << spot.second;
    EXPECT_FALSE(Panel->IsDone());
}

TEST_F(GameLanguageSelectionTest, BackIsRefusedAndDrawsNothing)
{
    EXPECT_TRUE(IsUndrawn(Pass(BACK)));
    EXPECT_EQ(TakeSounds(), SOUNDS{"invalid_action"});
    EXPECT_FALSE(Panel->IsDone());
    EXPECT_EQ(Panel->GetSelectedLineIndex(), 0);
    EXPECT_STREQ(FOREIGN_SYSTEM::GetInstance()->GetLanguageName().GetNameCharacters(), "french");
}

TEST_F(GameLanguageSelectionTest, ValidateOnDutchChoosesItWithoutDrawing)
{
    EXPECT_FALSE(IsUndrawn(Pass(DOWN)));
    EXPECT_EQ(Panel->GetSelectedLineIndex(), 1);
    EXPECT_TRUE(IsUndrawn(Pass(VALIDATE)));
    EXPECT_EQ(TakeSounds(), (SOUNDS{"interface_list_box_change", "interface_validate"}));
    EXPECT_TRUE(Panel->IsDone());
    EXPECT_STREQ(FOREIGN_SYSTEM::GetInstance()->GetLanguageName().GetNameCharacters(), "dutch");
}
