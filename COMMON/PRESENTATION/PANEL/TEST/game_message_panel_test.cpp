// The message box and the message with a list of answers on the run folder's layouts, in French.

#include "COMMON/EXECUTION/game_load_save_state_chart.h"
#include "COMMON/PRESENTATION/PANEL/TEST/game_panel_run_folder_fixture.h"
#include "COMMON/PRESENTATION/PANEL/game_message_panel.h"
#include "COMMON/PRESENTATION/TEST/presentation_test_application.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// A message box that notes whether it was still shown when it emptied itself.
class NOTING_MESSAGE_PANEL : public GAME_MESSAGE_PANEL
{
public:
    // Both notes are taken before the base method runs, so they describe the panel as it was when
    // the answer came. The base call must stay, as it does the emptying that the tests check.
    void OnAnswered() override
    {
        WasShownWhenAnswered = IsShown();
        ++AnsweredCount;
        GAME_MESSAGE_PANEL::OnAnswered();
    }

    // Holds the last answer's state, overwritten by the next one.
    bool WasShownWhenAnswered = false;
    // Runs on over all the messages of a test, so a test compares it with an earlier value rather
    // than with zero.
    INT32 AnsweredCount = 0;
};

// The message box loaded from the run folder, answered on the first pad.
class GameMessagePanelTest : public GamePanelRunFolderTest
{
protected:
    void SetUp() override
    {
        GamePanelRunFolderTest::SetUp();
        // A fatal failure in the base SetUp returns from that method alone; without this check the
        // panel would be loaded with no run folder behind it.
        if (HasFatalFailure())
            return;
        Panel = new NOTING_MESSAGE_PANEL;
        Panel->Load(nullptr);
        ASSERT_NE(Panel->GetUserInterface(), nullptr);
        ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    }
    void TearDown() override
    {
        // The panel is null when SetUp stopped early. Otherwise it is closed and released while
        // the base fixture still stands.
        if (!Panel.IsNull())
            Panel->Close();
        Panel.Reset();
        GamePanelRunFolderTest::TearDown();
    }

    // The control of the panel's layout; fails the test when it is missing.
    DISPLAY_CONTROL *Control(const char *name) const
    {
        // The expectation is not fatal, so a missing control still comes back as null; IsVisible
        // and IsDimmed test for that before they read a field.
        DISPLAY_CONTROL *control = Panel->GetUserInterface()->FindControlByName(PRIMITIVE_TEXT(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    DISPLAY_TEXT_BOX *Text(const char *name) const { return Panel->FindTextBox(PRIMITIVE_TEXT(name)); }
    // Dereferenced without a test, so the layout must have the list box.
    DISPLAY_LIST_BOX &List() const { return *Panel->FindListBox(PRIMITIVE_TEXT("LISTBOX_CHOICE")); }
    bool IsVisible(const char *name) const { return Control(name) != nullptr && Control(name)->ItIsVisible; }
    bool IsDimmed(const char *name) const
    {
        return Control(name) != nullptr && Control(name)->UseNonFocusColor;
    }
    // Shows the question with the kind, answered on the first pad, the answer selected first.
    void Show(INT32 kind, INT32 answer, const char16_t *text = u"Voulez-vous continuer ?")
    {
        // The third argument is the answering pad, the first one. The fourth is the answer
        // selected at the start, and back gives the same one.
        Panel->ShowMessage(ToForeign(text), kind, 0, answer);
        ASSERT_TRUE(Panel->IsShown());
        // Drops the sounds made so far, so that a test's next TakeSounds lists those of its own
        // presses.
        TakeSounds();
    }

    // Held by the noting type, so that tests can read its notes as well as the panel.
    COUNTED_REF_TO_<NOTING_MESSAGE_PANEL> Panel;
};

constexpr INT32 NO_ANSWER = GAME_MESSAGE_CHOICE_PANEL::NO_ANSWER;
} // namespace

TEST_F(GameMessagePanelTest, EachKindIsStoredWithTheTextsOrItemsItStandsFor)
{
    // Kind is what is asked for and StoredKind what the panel then reports. A null text or an
    // empty list means that the row checks nothing of that sort.
    struct CASE
    {
        INT32 Kind, StoredKind;
        const char *Action, *Yes, *No;
        std::vector<const char *> Items;
        std::vector<INT32> Codes;
    };
    // Kinds 2 to 4 become 1 with their own label, and 6 to 11 become 5 with a pair of texts. From
    // 0x10000 the low digits are button codes: 2 + 16 * 3 holds code 2 in the low four bits and
    // code 3 in the next four. From 0x100000 the texts become list items, so 0x100009 lists the
    // yes and no of kind 9. Kinds 0, 20 and 0x10000E are kept as given, with nothing filled in.
    const CASE cases[] = {
        {1, 1, nullptr, nullptr, nullptr, {}, {}},
        {2, 1, "ButtonOk", nullptr, nullptr, {}, {}},
        {3, 1, "ButtonContinue", nullptr, nullptr, {}, {}},
        {4, 1, "ButtonStart", nullptr, nullptr, {}, {}},
        {6, 5, nullptr, "Cancel", "Ok", {}, {}},
        {7, 5, nullptr, "Cancel", "Retry", {}, {}},
        {8, 5, nullptr, "Retry", "Ok", {}, {}},
        {9, 5, nullptr, "Yes", "No", {}, {}},
        {10, 5, nullptr, "Yes", "Retry", {}, {}},
        {11, 5, nullptr, "ContinueWithoutSaving", "Retry", {}, {}},
        {0x10000 + 5, 0x90000, nullptr, nullptr, nullptr, {}, {5}},
        {0x20000 + 2 + 16 * 3, 0xA0000, nullptr, nullptr, nullptr, {}, {2, 3}},
        {0x100002, 0x100000, nullptr, nullptr, nullptr, {"ButtonOk"}, {}},
        {0x100005, 0x100000, nullptr, nullptr, nullptr, {"Cancel"}, {}},
        {0x100009, 0x100000, nullptr, nullptr, nullptr, {"Yes", "No"}, {}},
        {0x10000C, 0x100000, nullptr, nullptr, nullptr, {"ContinueWithoutSaving", "Retry"}, {}},
        {0x10000D,
         0x100000,
         nullptr,
         nullptr,
         nullptr,
         {"ContinueWithoutSaving", "Retry", "ManageMemoryCard"},
         {}},
        {0x10000E, 0x10000E, nullptr, nullptr, nullptr, {}, {}},
        {20, 20, nullptr, nullptr, nullptr, {}, {}},
        {0, 0, nullptr, nullptr, nullptr, {}, {}},
    };
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Kind);
        // The kinds follow one another on the same panel without being answered, so each showing
        // must also undo what the former kind made visible.
        Show(test_case.Kind, 0);
        EXPECT_EQ(Panel->GetMessageKind(), test_case.StoredKind);
        // Judged on the stored kind: 0x90000 and 0xA0000 fall in none of the three ranges, so the
        // pad-button kinds show no button, pair or list.
        const bool it_has_one_button = test_case.StoredKind >= 1 && test_case.StoredKind <= 4;
        const bool it_has_two_buttons = test_case.StoredKind == 5;
        const bool it_is_list = test_case.StoredKind >= 0x100000;
        EXPECT_EQ(IsVisible("TEXT_ACTION"), it_has_one_button);
        EXPECT_EQ(IsVisible("TEXT_YES_NO"), it_has_two_buttons);
        EXPECT_EQ(IsVisible("LISTBOX_CHOICE"), it_is_list);
        // The pad focus goes with the list's visibility, so a hidden list does not take the pad.
        EXPECT_EQ(Control("LISTBOX_CHOICE")->ItHasJoypadFocus, it_is_list);
        if (test_case.Action != nullptr)
        {
            EXPECT_EQ(GetShownText(Text("TEXT_ACTION")), Translate(test_case.Action));
        }
        if (test_case.Yes != nullptr)
        {
            EXPECT_EQ(GetShownText(Text("TEXT_YES")), Translate(test_case.Yes));
            EXPECT_EQ(GetShownText(Text("TEXT_NO")), Translate(test_case.No));
        }
        if (!test_case.Items.empty())
        {
            // Fatal, because the loop below indexes the table by the expected count.
            ASSERT_EQ(List().ItemTable.GetItemCount(), INT32(test_case.Items.size()));
            for (size_t item = 0; item < test_case.Items.size(); ++item)
                EXPECT_EQ(List().ItemTable[INT32(item)].TextLabel, PRIMITIVE_NAME(test_case.Items[item]));
        }
        for (size_t code = 0; code < test_case.Codes.size(); ++code)
            EXPECT_EQ(Panel->GetAnswerButtonCode(INT32(code)), test_case.Codes[code]);
        EXPECT_GE(Panel->GetButtonAreaHalfWidth(), GAME_MESSAGE_PANEL::MINIMUM_HALF_WIDTH);
    }
    // Codes 1 to 6 each have a button; 0 and 7, on either side of that range, fall back to
    // validate.
    const INT32 buttons[][2] = {{1, VALIDATE},
                                {2, BACK},
                                {3, GAME_JOYPAD::MENU_X_BUTTON},
                                {4, GAME_JOYPAD::MENU_Y_BUTTON},
                                {5, START},
                                {6, GAME_JOYPAD::SELECT_BUTTON},
                                {0, VALIDATE},
                                {7, VALIDATE}};
    for (const auto &[code, button] : buttons)
        EXPECT_EQ(GAME_MESSAGE_PANEL::GetAnswerButton(code), button) << code;
}

TEST_F(GameMessagePanelTest, TwoButtonsToggleWithLeftAndRightAndValidateAnswersTheMarkedOne)
{
    Show(9, 1);
    // Answer 0 is yes and answer 1 is no. The selected one shows its button picture, and the text
    // of the other is dimmed.
    EXPECT_TRUE(IsVisible("TEXT_NO_BUTTON"));
    EXPECT_FALSE(IsVisible("TEXT_YES_BUTTON"));
    EXPECT_TRUE(IsDimmed("TEXT_YES"));
    EXPECT_FALSE(IsDimmed("TEXT_NO"));
    // Pads are counted from 0, so this press comes from the second pad, while Show gave the
    // message to pad 0.
    Press(*Panel, 1, VALIDATE);
    EXPECT_TRUE(Panel->IsShown()) << "the second pad does not answer";
    // Goes from answer 1 to 0, and the mark and the dimming follow at once.
    Press(*Panel, 0, LEFT);
    EXPECT_EQ(Panel->GetSelectedAnswer(), 0);
    EXPECT_EQ(TakeSounds(), SOUNDS{"interface_list_box_change"});
    EXPECT_TRUE(IsVisible("TEXT_YES_BUTTON"));
    EXPECT_FALSE(IsVisible("TEXT_NO_BUTTON"));
    EXPECT_FALSE(IsDimmed("TEXT_YES"));
    Press(*Panel, 0, VALIDATE);
    EXPECT_FALSE(Panel->IsShown());
    EXPECT_EQ(Panel->GetSelectedAnswer(), 0);
    EXPECT_FALSE(Panel->IsAnswerCancelled());
    EXPECT_EQ(TakeSounds(), SOUNDS{"interface_validate"});
    EXPECT_TRUE(Panel->WasShownWhenAnswered) << "a choice hides after it empties itself";
    // An answered message leaves no text or item behind for the next one to show by mistake.
    for (const char *name : {"TEXT_MESSAGE", "TEXT_ACTION", "TEXT_YES", "TEXT_NO"})
        EXPECT_EQ(GetShownText(Text(name)), u"") << name;
    EXPECT_EQ(List().ItemTable.GetItemCount(), 0);

    // Without a cancel answer back does nothing, and validate gives the unset answer unless a
    // toggle came first: the first gives 0, the next 1.
    Show(9, NO_ANSWER);
    // No is marked although no answer is selected yet: the mark and the selected answer are two
    // things here.
    EXPECT_TRUE(IsVisible("TEXT_NO_BUTTON"));
    Press(*Panel, 0, BACK);
    EXPECT_TRUE(Panel->IsShown());
    // An ignored button makes no sound either.
    EXPECT_TRUE(TakeSounds().empty());
    Press(*Panel, 0, VALIDATE);
    EXPECT_FALSE(Panel->IsShown());
    // The unset value comes back, not the 1 of the marked no.
    EXPECT_EQ(Panel->GetSelectedAnswer(), NO_ANSWER);
    Show(9, NO_ANSWER);
    // Right and left do the same: either one takes an unset answer to 0, and after that swaps 0
    // and 1.
    Press(*Panel, 0, RIGHT);
    EXPECT_EQ(Panel->GetSelectedAnswer(), 0);
    Press(*Panel, 0, LEFT);
    EXPECT_EQ(Panel->GetSelectedAnswer(), 1);
    Press(*Panel, 0, VALIDATE);
    EXPECT_EQ(Panel->GetSelectedAnswer(), 1);

    // With a cancel answer back gives it.
    Show(9, 0);
    // Moves the selection to 1 first, so that the 0 found below can only come from the cancel
    // answer.
    Press(*Panel, 0, RIGHT);
    Press(*Panel, 0, BACK);
    EXPECT_FALSE(Panel->IsShown());
    EXPECT_TRUE(Panel->IsAnswerCancelled());
    EXPECT_EQ(Panel->GetSelectedAnswer(), 0);
    EXPECT_EQ(TakeSounds(), (SOUNDS{"interface_list_box_change", "interface_back"}));
}

TEST_F(GameMessagePanelTest, PadButtonKindsAnswerOnTheirButtonsAloneAndKindZeroNever)
{
    // Code 2 stands for back, so the message waits for that button alone.
    Show(0x10000 + 2, NO_ANSWER);
    EXPECT_FALSE(IsVisible("TEXT_ACTION"));
    Press(*Panel, 0, VALIDATE);
    EXPECT_TRUE(Panel->IsShown()) << "only back answers";
    Press(*Panel, 0, BACK);
    EXPECT_FALSE(Panel->IsShown());
    // The answer is the place of the pressed button among the kind's codes, not the code itself:
    // code 2 stands first, which gives 0.
    EXPECT_EQ(Panel->GetSelectedAnswer(), 0);
    // The reverse of the two-button kinds, which are still shown while they empty themselves.
    EXPECT_FALSE(Panel->WasShownWhenAnswered) << "a pad-button kind hides first";
    EXPECT_TRUE(TakeSounds().empty());

    // Holds code 1, validate, in the low four bits and code 5, start, in the next four. Back
    // belongs to neither; start is the second, so it gives answer 1.
    Show(0x20000 + 1 + 16 * 5, NO_ANSWER);
    Press(*Panel, 0, BACK);
    EXPECT_TRUE(Panel->IsShown());
    Press(*Panel, 0, START);
    EXPECT_FALSE(Panel->IsShown());
    EXPECT_EQ(Panel->GetSelectedAnswer(), 1);

    Show(0, 0);
    // Earlier messages of this test have already counted, so the check is that the number stays
    // the same.
    const INT32 answered_count = Panel->AnsweredCount;
    for (const INT32 button : {VALIDATE, BACK, START, LEFT})
        Press(*Panel, 0, button);
    EXPECT_TRUE(Panel->IsShown());
    EXPECT_EQ(Panel->AnsweredCount, answered_count);
}

TEST_F(GameMessagePanelTest, TheBoxIsSizedToTheTextAndCentredWithItsButtons)
{
    // Three lines and one button: 90 of text and 40 of button, from 175.
    Show(2, 0, u"Une\ndeux\ntrois");
    // Three lines of 30 make 90. With the 40 of the button that is 130, and half of it above the
    // middle row 240 gives the top, 175. The width is the minimum half width of 170 on each side
    // of 320.
    ExpectRectangle(GetRectangle(Control("TEXT_MESSAGE")), {150, 175, 490, 265});
    // The frame stands 12 out at each side and 10 above the text. Below, the text ends at 265,
    // then come a gap of 10 and the button's 40 to 315, and 14 more to 329.
    ExpectRectangle(GetRectangle(Control("PANEL_MESSAGE_BACKGROUND")), {138, 165, 502, 329});
    const std::vector<REAL32> buttons = GetRectangle(Control("TEXT_BUTTONS"));
    // Fatal, as the values are indexed below.
    ASSERT_EQ(buttons.size(), 4u);
    EXPECT_EQ(buttons[1], 275);
    EXPECT_EQ(buttons[3], 315);
    // The three lines are drawn in their place, centred.
    const std::vector<bool> drawn = GetDrawnPixels(*Control("TEXT_MESSAGE"));
    const PIXEL_RECTANGLE bounds = GetBounds(drawn);
    EXPECT_GE(bounds.Left, 150);
    EXPECT_LE(bounds.Right, 490);
    EXPECT_GE(bounds.Top, 175);
    EXPECT_LE(bounds.Bottom, 265);
    // A few pixels are allowed, since the letters' own shapes decide where the drawn edges fall.
    EXPECT_NEAR((bounds.Left + bounds.Right) / 2, 320, 4);
    // Counts the groups of rows that have drawn pixels; the blank rows between lines part them.
    EXPECT_EQ(CountRowRuns(drawn), 3);

    // One line without buttons, and a pad-button kind, which shows none either: 30 from 225.
    for (const INT32 kind : {0, 0x10000 + 1})
    {
        SCOPED_TRACE(kind);
        Show(kind, 0, u"Une ligne");
        // Half of the single line's 30 above 240 gives 225, and the frame begins 10 higher. The
        // gap of 10 stays without buttons: 225 + 30 + 10 + 14 = 279.
        ExpectRectangle(GetRectangle(Control("PANEL_MESSAGE_BACKGROUND")), {138, 215, 502, 279});
    }

    // A text wider than the buttons widens the box to it.
    Show(2, 0, u"Une ligne bien plus longue que la place des boutons, qui élargit la boîte");
    const REAL32 half_width = Text("TEXT_MESSAGE")->GetTextExtent().X * 0.5f;
    // Makes sure that the text really passes the minimum; otherwise the frame checks below would
    // not show any widening.
    ASSERT_GT(half_width, GAME_MESSAGE_PANEL::MINIMUM_HALF_WIDTH);
    const std::vector<REAL32> frame = GetRectangle(Control("PANEL_MESSAGE_BACKGROUND"));
    // The text's half width takes the place of the minimum of 170, with the same margin of 12
    // outside it.
    EXPECT_FLOAT_EQ(frame[0], 320 - half_width - 12);
    EXPECT_FLOAT_EQ(frame[2], 320 + half_width + 12);

    // A text wider than the screen is broken at its blanks into lines that keep the box on the
    // screen, every word kept in its order.
    const char16_t *const long_text =
        u"Une sauvegarde était endommagée (Disque dur) : elle a été remise à zéro, "
        u"et la partie reprend avec un profil tout neuf.";
    Show(2, 0, long_text);
    const std::vector<REAL32> wide_frame = GetRectangle(Control("PANEL_MESSAGE_BACKGROUND"));
    ASSERT_EQ(wide_frame.size(), 4u);
    EXPECT_GE(wide_frame[0], 0);
    EXPECT_LE(wide_frame[2], 640);
    std::u16string shown;
    for (INT32 index = 0; index < Text("TEXT_MESSAGE")->LiteralText.GetCharacterCount(); ++index)
        shown += char16_t(Text("TEXT_MESSAGE")->LiteralText[index]);
    // One more line than there are line breaks.
    const INT32 line_count = INT32(std::count(shown.begin(), shown.end(), u'\n')) + 1;
    EXPECT_GT(line_count, 1) << "broken into lines";
    // Each break stands where a blank was, so turning the breaks back into blanks must give the
    // very text passed in; a lost, doubled or moved word would show.
    std::replace(shown.begin(), shown.end(), u'\n', u' ');
    EXPECT_EQ(shown, long_text);
    const std::vector<bool> wide_drawn = GetDrawnPixels(*Control("TEXT_MESSAGE"));
    // The lines drawn must be as many as the breaks announce, so no line was wrapped again or left
    // out while drawing.
    EXPECT_EQ(CountRowRuns(wide_drawn), line_count);
    EXPECT_GE(GetBounds(wide_drawn).Left, 0);
    EXPECT_LE(GetBounds(wide_drawn).Right, 640);
}

TEST_F(GameMessagePanelTest, TwoButtonsSitAroundTheMiddleAtTheirOwnRoundedHalfWidth)
{
    for (const INT32 kind : {9, 11})
    {
        SCOPED_TRACE(kind);
        // Taken before the message is shown: the row is laid out sideways only, so the top and
        // bottom of the yes text must come through unchanged and serve for the other three
        // controls too.
        const std::vector<REAL32> before = GetRectangle(Control("TEXT_YES"));
        Show(kind, 0);
        // Rounded to the nearest whole pixel, as the positions below are built from whole text
        // widths.
        const REAL32 yes_width = std::floor(Text("TEXT_YES")->GetTextExtent().X + 0.5f);
        const REAL32 no_width = std::floor(Text("TEXT_NO")->GetTextExtent().X + 0.5f);
        // Half the two texts plus 42, rounded to a tenth. With widths of 40 and 50 it is 87: the
        // yes picture runs from 233 to 265, its text to 305, then after a gap of 10 the no picture
        // from 315 to 347 and its text to 397.
        const REAL32 c = std::floor(10.0f * ((yes_width + no_width) / 2.0f + 42.0f) + 0.5f) / 10.0f;
        // The minimum of 170 widens the area and the frame, but not the row, whose edges below go
        // on using c itself.
        EXPECT_FLOAT_EQ(Panel->GetButtonAreaHalfWidth(), std::max(c, 170.0f));
        const struct
        {
            const char *Name;
            REAL32 Left, Right;
        } edges[] = {{"TEXT_YES_BUTTON", 320 - c, 352 - c},
                     {"TEXT_YES", 352 - c, 352 - c + yes_width},
                     {"TEXT_NO_BUTTON", 362 - c + yes_width, 394 - c + yes_width},
                     {"TEXT_NO", 394 - c + yes_width, 394 - c + yes_width + no_width}};
        for (const auto &edge : edges)
        {
            const std::vector<REAL32> rectangle = GetRectangle(Control(edge.Name));
            EXPECT_FLOAT_EQ(rectangle[0], edge.Left) << edge.Name;
            EXPECT_FLOAT_EQ(rectangle[2], edge.Right) << edge.Name;
            EXPECT_FLOAT_EQ(rectangle[1], before[1]) << edge.Name << ": the height of the yes text";
            EXPECT_FLOAT_EQ(rectangle[3], before[3]) << edge.Name;
        }
        const std::vector<REAL32> frame = GetRectangle(Control("PANEL_MESSAGE_BACKGROUND"));
        // Measured from the area's half width, so with short texts the frame is wider than the row
        // of buttons.
        EXPECT_FLOAT_EQ(frame[0], 320 - Panel->GetButtonAreaHalfWidth() - 12);
    }
}

TEST_F(GameMessagePanelTest, AListTakesTheChoiceLayoutAndAnswersItsSelectedItem)
{
    Show(0x10000D, 1, u"Que faire ?");
    // In a list the selected answer is the index of the item, counted from 0.
    EXPECT_EQ(List().SelectionIndex, 1);
    // One line, three items: 30 + 90 + 10 from 175, at least 320 wide.
    ExpectRectangle(GetRectangle(Control("TEXT_MESSAGE")), {160, 175, 480, 205});
    // The list spans the whole screen width and starts 10 below the text, which ends at 205. Three
    // items of 30 and another 10 make its height of 100.
    ExpectRectangle(GetRectangle(Control("LISTBOX_CHOICE")), {0, 215, 640, 315});
    // The frame follows the text's 160 to 480 with 12 on each side, not the full-width list.
    ExpectRectangle(GetRectangle(Control("PANEL_MESSAGE_BACKGROUND")), {148, 165, 492, 329});
    Press(*Panel, 0, DOWN);
    EXPECT_EQ(Panel->GetSelectedAnswer(), 2);
    EXPECT_EQ(TakeSounds(), SOUNDS{"interface_list_box_change"});
    Press(*Panel, 0, VALIDATE);
    EXPECT_FALSE(Panel->IsShown());
    EXPECT_EQ(Panel->GetSelectedAnswer(), 2);
    EXPECT_EQ(List().ItemTable.GetItemCount(), 0);
    // Emptying the list also clears its selection, so the next message does not start on an old
    // index.
    EXPECT_EQ(List().SelectionIndex, -1);
    EXPECT_EQ(GetShownText(Text("TEXT_MESSAGE")), u"");
}

TEST_F(GamePanelRunFolderTest, TheChoicePanelAnswersOnItsPadFromItsOwnLayout)
{
    const COUNTED_REF_TO_<GAME_MESSAGE_CHOICE_PANEL> panel(new GAME_MESSAGE_CHOICE_PANEL);
    panel->Load(nullptr);
    ASSERT_NE(panel->GetUserInterface(), nullptr);
    const char *const names[] = {"Yes", "No", "Retry"};
    // The items are set before the layout, whose height depends on them: three items give the list
    // rectangle checked below.
    panel->SetChoiceItems(names, 3);
    panel->LayoutChoice(ToForeign(u"Encore ?"));
    // Pad 1 is the second one, so the validate from pad 0 below must change nothing.
    panel->SetAnsweringJoypadIndex(1);
    panel->Show();
    DISPLAY_LIST_BOX &list = *panel->FindListBox(PRIMITIVE_TEXT("LISTBOX_CHOICE"));
    EXPECT_EQ(list.ItemTable.GetItemCount(), 3);
    ExpectRectangle(GetRectangle(&list), {0, 215, 640, 315});
    Press(*panel, 0, VALIDATE);
    EXPECT_TRUE(panel->IsShown()) << "the first pad does not answer";
    // Puts the selection on a known item, so that one step down must land on 1.
    list.SetSelectionIndex(0);
    Press(*panel, 1, DOWN);
    EXPECT_EQ(panel->GetSelectedAnswer(), 1);
    // No cancel answer was given to this panel, so back is ignored and the selection stays.
    Press(*panel, 1, BACK);
    EXPECT_TRUE(panel->IsShown()) << "no cancel answer";
    Press(*panel, 1, VALIDATE);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(panel->GetSelectedAnswer(), 1);
    EXPECT_EQ(list.ItemTable.GetItemCount(), 0);
    // One sound for the move and one for the answer: neither refused press left any.
    EXPECT_EQ(TakeSounds(), (SOUNDS{"interface_list_box_change", "interface_validate"}));
    // The panel is local to the test, so it is closed here.
    panel->Close();
}

namespace
{
// A running application over the run folder, made before the fixture mounts it, and a save
// volume in a folder of its own; the last used volume put back after.
class GameMessagePanelSaveTest : public GamePanelRunFolderTest
{
protected:
    void SetUp() override
    {
        GamePanelRunFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        // The last used volume is kept statically and outlives a test, so it is noted before the
        // save below can change it.
        PreviousLastUsed = GAME_LOAD_SAVE_STATE_CHART::GetLastUsedVolumeIndex();
        // The closing backslash makes the name a folder path.
        SAVED_SYSTEM::GetInstance().SetOutputDirectoryPath(
            PERSISTENT_DIRECTORY_PATH((SaveFolder.GetName() + "\\").c_str()));
    }
    void TearDown() override
    {
        GAME_LOAD_SAVE_STATE_CHART::SetLastUsedVolumeIndex(PreviousLastUsed);
        GamePanelRunFolderTest::TearDown();
    }

    // A member is built with the fixture object, before SetUp runs, which gives the order that the
    // comment above asks for.
    PRESENTATION_TEST_APPLICATION Application;
    // In capitals, as the game's own save folder: the volume's remount misses a lower-case one.
    TEST_FOLDER SaveFolder{"MESSAGE_PANEL_SAVES"};
    INT32 PreviousLastUsed = 0;
};
} // namespace

TEST_F(GameMessagePanelSaveTest, TheSaveShowsItsSuccessOnTheMessageBoxAndTheKeyboardAnswersIt)
{
    // The application's own panel, which its save operation writes to, and not one made by the
    // test.
    GAME_MESSAGE_PANEL &panel = Application.GetMessagePanel();
    ASSERT_NE(panel.GetUserInterface(), nullptr) << "the message box of the run folder";
    Application.StartSaveOperation(0, 0);
    const std::u16string success = Translate("SaveSuccessful");
    // An empty translation would match the still empty message box at once, and the loop below
    // would end before anything was saved.
    ASSERT_FALSE(success.empty());
    for (INT32 step = 0;
         step < 60 && GetShownText(panel.FindTextBox(PRIMITIVE_TEXT("TEXT_MESSAGE"))) != success; ++step)
        ASSERT_TRUE(Application.UpdateLongOperation());
    // The loop also stops at its limit of 60 steps, so the text is checked again.
    ASSERT_EQ(GetShownText(panel.FindTextBox(PRIMITIVE_TEXT("TEXT_MESSAGE"))), success);
    EXPECT_TRUE(panel.IsShown());
    EXPECT_EQ(GetShownText(panel.FindTextBox(PRIMITIVE_TEXT("TEXT_ACTION"))), Translate("ButtonOk"));
    EXPECT_EQ(success, u"Sauvegarde terminée.") << "in French";
    // The save is already on disk when the success message shows, before the player answers.
    EXPECT_FALSE(SaveFolder.ReadFile("diza.sav").empty());
    // The message waits for the player.
    for (INT32 step = 0; step < 10; ++step)
        ASSERT_TRUE(Application.UpdateLongOperation());
    // Ten more updates without input leave both the message and the operation in place.
    EXPECT_TRUE(panel.IsShown());

    // Validate on the keyboard of the first pad answers it.
    const UINT8 validate_key =
        GAME_INPUT::GetKeyCode(GAME_INPUT::GetKeyTableIndex(0), GAME_JOYPAD::VALIDATE_BUTTON);
    // The code is looked up in the first pad's key table, so the test follows the binding instead
    // of a fixed key.
    ASSERT_NE(validate_key, 0);
    Script.PushKey(validate_key, true);
    // The pushed key has to pass through an input update before the operation's next steps can see
    // it as a press.
    Input->Update(PRIMITIVE_TIME(0.02f));
    // Stops as soon as the operation is gone. The result of the update is not asserted here,
    // unlike above, since the operation is expected to end.
    for (INT32 step = 0; step < 10 && Application.GetLongOperation() != nullptr; ++step)
        Application.UpdateLongOperation();
    EXPECT_EQ(Application.GetLongOperation(), nullptr);
    EXPECT_EQ(Application.LastOperationResult, 0);
    EXPECT_FALSE(panel.IsShown());
    EXPECT_EQ(GetShownText(panel.FindTextBox(PRIMITIVE_TEXT("TEXT_MESSAGE"))), u"");
    // Only the last sound is compared, so sounds made earlier in the operation do not matter.
    EXPECT_EQ(TakeSounds().back(), "interface_validate");
}
