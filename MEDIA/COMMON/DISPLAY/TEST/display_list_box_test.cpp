/*
 * Tests a list box and its drop-down variant by driving them with pad, pointer and time input,
 * then checking what they select, hilight, colour and report. The fixture replaces the global font
 * pool with one holding a small hand-made font, so text layout depends on known numbers. Make
 * builds a finished list and connects it to a receiver that turns each message into a string.
 * Tests then feed input or setters to the list and compare its indices, text colours and recorded
 * strings. Many steps continue from the state the previous step left, so their order matters.
 */
#include "MEDIA/COMMON/DISPLAY/display_dropdown_list.h"
#include "MEDIA/COMMON/DISPLAY/display_input_data.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_data.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_pool.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A font "display_list" of native size 16, 16 pixels high, with 'a' and 'b'.
COUNTED_REF_TO_<GRAPHIC_FONT> MakeListFont()
{
    COUNTED_REF_TO_<GRAPHIC_FONT> font(new GRAPHIC_FONT());
    font->FontData = new GRAPHIC_FONT_DATA();
    font->FontData->Size = MATH_VECTOR_2(0.2f, 0.4f);
    font->FontData->CharacterPixelHeight = 16;
    // Only these two letters have glyph data, which is why the item texts in the tests are built
    // from 'a' and 'b' alone.
    for (const char character : {'a', 'b'})
    {
        GRAPHIC_FONT_CHARACTER_DATA data;
        data.TextureCoordinates = GEOMETRIC_RECTANGLE(MATH_VECTOR_2(0.0f, 0.0f), MATH_VECTOR_2(0.5f, 0.25f));
        data.Advance = 30.0f;
        // Going through UINT8 first keeps a character above 127 from being sign-extended into a
        // wrong 16-bit key where char is signed.
        font->FontData->CharacterTable.Insert(
            new GRAPHIC_FONT_CHARACTER_TABLE::NODE_TYPE(data, UINT16(UINT8(character))));
    }
    // The name must stay equal to the FontName that Make gives its lists, and the 16 is the native
    // size that other requested sizes are scaled from.
    font->SetFileDescription(16, PRIMITIVE_TEXT("display_list"), PRIMITIVE_TEXT());
    return font;
}

FOREIGN_TEXT MakeText(const char *characters)
{
    FOREIGN_TEXT text;
    text.SetFromText(PRIMITIVE_TEXT(characters));
    return text;
}

// A vector lets one EXPECT_EQ compare the four components exactly and print them on failure.
std::vector<REAL32> ToVector(const RASTER_RGBA_REAL_PIXEL &color)
{
    return {color.Red, color.Green, color.Blue, color.Alpha};
}

// An owner recording "kind first second".
class RECEIVER : public META_OBJECT
{
public:
    void Receive(DISPLAY_USER_INTERFACE *, DISPLAY_CONTROL *, const DISPLAY_MESSAGE &kind, INT32 first,
                 INT32 second)
    {
        // Kind 1 reports a selection change and kind 2 a hilight change, each followed by the
        // former and the new index, with -1 for none. Selecting item 0 when nothing was selected
        // thus records "1 -1 0".
        Messages.push_back(std::to_string(kind) + " " + std::to_string(first) + " " + std::to_string(second));
    }
    std::vector<std::string> Messages;
};

// A pointer frame at the normalised height, inside the list horizontally.
DISPLAY_INPUT_DATA MakePointer(REAL32 y, bool it_is_clicked)
{
    // Heights grow upwards, so a larger y is nearer the top of the list. The click goes to button
    // 0, and the frame counts as moved even when y equals that of the frame before.
    DISPLAY_INPUT_DATA input;
    input.PointerPosition = MATH_VECTOR_2(0.3f, y);
    input.PointerButtonWasClicked[0] = it_is_clicked;
    input.PointerHasMoved = true;
    return input;
}

// A font pool of its own with the list font, the former pool put back after.
class DisplayListBoxTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The counted reference keeps the former pool alive while another one is installed. It
        // stays null if there was none, and TearDown uses that to choose between releasing and
        // restoring.
        if (GRAPHIC_FONT_POOL::HasInstance())
            SavedPool = &GRAPHIC_FONT_POOL::GetInstance();
        GRAPHIC_FONT_POOL::SetInstance(new GRAPHIC_FONT_POOL);
        // The temporary reference holds the font until the end of this statement, long enough for
        // AddFont to receive a live object.
        GRAPHIC_FONT_POOL::GetInstance().AddFont(MakeListFont().Get());
        Receiver = new RECEIVER;
    }
    void TearDown() override
    {
        if (SavedPool.IsNull())
            GRAPHIC_FONT_POOL::ReleaseInstance();
        else
            GRAPHIC_FONT_POOL::SetInstance(SavedPool.Get());
    }

    // A list of the type at (100, 96)-(300, 256), its top at 0.8, with the item texts, spacing
    // and font size, built and reporting to the receiver.
    template <typename LIST>
    COUNTED_REF_TO_<LIST> Make(const std::vector<const char *> &items, INT32 spacing, INT32 font_size = 16,
                               bool it_has_focus = false)
    {
        COUNTED_REF_TO_<LIST> list(new LIST);
        // With y counted from the top of a 480-pixel-high screen, 96 becomes 1 - 96/480 = 0.8 and
        // 256 becomes about 0.4667, the range of pointer heights inside the list.
        list->SetScreenRectangle(MATH_VECTOR_2(100.0f, 96.0f), MATH_VECTOR_2(300.0f, 256.0f));
        list->FontName = "display_list";
        list->FontSize = font_size;
        list->ItemSpacing = spacing;
        list->FontColor = RASTER_RGBA_REAL_PIXEL(1.0f, 1.0f, 1.0f, 1.0f);
        list->ItemTable.SetItemCount(INT32(items.size()));
        for (size_t index = 0; index < items.size(); ++index)
            list->ItemTable[INT32(index)].LiteralText = MakeText(items[index]);
        // Focus has to be set before the objects are created, as a focused list comes out of Make
        // with item 0 already selected.
        list->ItHasJoypadFocus = it_has_focus;
        list->CreateInterfaceObjects();
        // Connected last, so nothing that happens while the list is built reaches the receiver.
        // The receiver belongs to the fixture and therefore outlives the lists local to a test
        // body.
        list->SetMessageCallback(
            DISPLAY_CONTROL::MESSAGE_CALLBACK::MakeMethodCall(Receiver.Get(), &RECEIVER::Receive), nullptr);
        return list;
    }

    static std::vector<REAL32> TextColor(const DISPLAY_LIST_BOX &list, INT32 index)
    {
        return ToVector(list.InterfaceTextTable[index]->TextColor);
    }

    COUNTED_REF_TO_<GRAPHIC_FONT_POOL> SavedPool;
    COUNTED_REF_TO_<RECEIVER> Receiver;
};
} // namespace

TEST_F(DisplayListBoxTest, ThePadMovesTheSelectionWithWrapAround)
{
    const struct
    {
        const char *Name;
        // Vertical -1 moves down to the next index and 1 moves up to the previous one. With three
        // items, down from 2 gives 0 and up from 0 gives 2.
        INT32 ItemCount, Start, Horizontal, Vertical, Expected;
        std::vector<std::string> Messages;
    } cases[] = {
        {"down from the last wraps to the first", 3, 2, 0, -1, 0, {"1 2 0"}},
        {"up from the first wraps to the last", 3, 0, 0, 1, 2, {"1 0 2"}},
        {"up from none gives the last", 3, -1, 0, 1, 2, {"1 -1 2"}},
        {"down from none gives the first", 3, -1, 0, -1, 0, {"1 -1 0"}},
        {"horizontal alone: nothing", 3, 1, 1, 0, 1, {}},
        {"an empty list keeps none", 0, -1, 0, -1, -1, {}},
    };
    const char *names[] = {"a", "b", "ab"};
    for (const auto &test_case : cases)
    {
        COUNTED_REF_TO_<DISPLAY_LIST_BOX> list = Make<DISPLAY_LIST_BOX>(
            std::vector<const char *>(names, names + test_case.ItemCount), 20, 16, true);
        // The focused list has already selected item 0, so a start of -1 really clears the
        // selection: the "from none" cases then report -1 as the former index.
        list->SetSelectionIndex(test_case.Start);
        // Drops whatever setting the start index recorded, leaving just the messages caused by
        // ProcessInput.
        Receiver->Messages.clear();
        DISPLAY_INPUT_DATA input;
        input.HorizontalDirection = test_case.Horizontal;
        input.VerticalDirection = test_case.Vertical;
        DISPLAY_CONTROL::ProcessInput(*list, input);
        EXPECT_EQ(list->SelectionIndex, test_case.Expected) << test_case.Name;
        EXPECT_EQ(Receiver->Messages, test_case.Messages) << test_case.Name;
        // With no selection there is no text to look up, and -1 must not be used as an index into
        // the text table.
        if (test_case.Expected != -1)
        {
            EXPECT_EQ(TextColor(*list, test_case.Expected), std::vector<REAL32>({1.0f, 0.0f, 0.0f, 1.0f}))
                << test_case.Name;
        }
    }
}

TEST_F(DisplayListBoxTest, TheSelectionBlinksBetweenTwoColoursEachWayInEightTenths)
{
    COUNTED_REF_TO_<DISPLAY_LIST_BOX> list = Make<DISPLAY_LIST_BOX>({"a", "b"}, 20, 16, true);
    ASSERT_EQ(list->SelectionIndex, 0) << "a focused list selects its first item";
    EXPECT_EQ(TextColor(*list, 0), std::vector<REAL32>({1.0f, 0.0f, 0.0f, 1.0f}));
    const struct
    {
        // Steps add up within one 0.8 sweep. The first 0.4 gives 0.6 + 0.5 * 0.4 = 0.8 and the
        // second completes the sweep at 1.0. After the swap, 0.2 gives 1.0 - 0.25 * 0.4 = 0.9, and
        // another 0.6 reaches 0.6.
        REAL32 Step;
        std::vector<REAL32> Color;
    } steps[] = {
        {0.4f, {0.8f, 0.0f, 0.0f, 0.8f}}, // half way from (0.6, 0, 0, 0.6)
        {0.4f, {1.0f, 0.0f, 0.0f, 1.0f}}, // at the end: the ends swap
        {0.2f, {0.9f, 0.0f, 0.0f, 0.9f}}, // on the way back
        {0.6f, {0.6f, 0.0f, 0.0f, 0.6f}},
    };
    for (const auto &step : steps)
    {
        list->AdvanceSelectionBlink(step.Step);
        const std::vector<REAL32> color = TextColor(*list, 0);
        // Interpolated colours carry rounding error, so they need a tolerance, unlike the colours
        // compared exactly elsewhere.
        for (INT32 component = 0; component < 4; ++component)
            EXPECT_NEAR(color[component], step.Color[component], 1e-5f) << "component " << component;
    }
    EXPECT_EQ(TextColor(*list, 1), std::vector<REAL32>({1.0f, 1.0f, 1.0f, 1.0f}))
        << "others keep the font colour";

    // A font colour that is the inverse of the selection colour: both ends equal, the colour
    // stays the selection's at every frame.
    list->SetFontColor(RASTER_RGBA_REAL_PIXEL(0.0f, 1.0f, 1.0f, 0.0f));
    // Item 0 is still selected when the font colour changes. Moving the selection away is what
    // gives it the new font colour, checked at the end of the test.
    list->SetSelectionIndex(1);
    for (INT32 frame = 0; frame < 3; ++frame)
    {
        list->AdvanceSelectionBlink(0.1f);
        EXPECT_EQ(TextColor(*list, 1), std::vector<REAL32>({1.0f, 0.0f, 0.0f, 1.0f})) << "frame " << frame;
        // With equal ends the time does not accumulate: three frames of 0.1 leave it at exactly
        // zero.
        EXPECT_EQ(list->SelectionBlink.ElapsedTime, 0.0f);
    }
    EXPECT_EQ(TextColor(*list, 0), std::vector<REAL32>({0.0f, 1.0f, 1.0f, 0.0f})) << "the former selection";
}

TEST_F(DisplayListBoxTest, ThePointerHilightsOrSelectsTheItemWhoseBandItIsIn)
{
    // Top 0.8, spacing 20: item 0's band reaches down to 0.75, item 1's to 0.7083.
    for (const bool auto_select : {true, false})
    {
        COUNTED_REF_TO_<DISPLAY_LIST_BOX> list = Make<DISPLAY_LIST_BOX>({"a", "b", "ab"}, 20);
        list->AutoSelectEnabled = auto_select;
        // Item 2's band ends another 20/480 lower, at about 0.6667. A pointer at 0.5 is therefore
        // under the last text but still inside the list rectangle, and changes nothing.
        const struct
        {
            REAL32 Y;
            bool Click;
            // With auto-select, hovering moves the selection and the hilight stays -1. Without it,
            // hovering moves only the hilight, and a click selects the item while leaving it
            // hilighted.
            INT32 Selection, Hilight;
            std::vector<std::string> Messages;
        } auto_steps[] =
            {
                {0.76f, false, 0, -1, {"1 -1 0"}},
                {0.74f, false, 1, -1, {"1 0 1"}},
                {0.74f, false, 1, -1, {}}, // already selected: nothing
                {0.5f, false, 1, -1, {}},  // below the texts' bands: nothing
            },
          manual_steps[] = {
              {0.76f, false, -1, 0, {"2 -1 0"}},
              {0.74f, false, -1, 1, {"2 0 1"}},
              {0.74f, false, -1, 1, {}},
              {0.74f, true, 1, 1, {"1 -1 1"}},
          };
        // Both arrays need the same number of steps. With different lengths the conditional would
        // yield a pointer, and the range-based loop below would not compile.
        const auto &steps = auto_select ? auto_steps : manual_steps;
        for (const auto &step : steps)
        {
            Receiver->Messages.clear();
            DISPLAY_INPUT_DATA input = MakePointer(step.Y, step.Click);
            list->HandlePointerInput(input);
            const std::string name = std::string(auto_select ? "auto " : "manual ") + std::to_string(step.Y);
            EXPECT_EQ(list->SelectionIndex, step.Selection) << name;
            EXPECT_EQ(list->HilightIndex, step.Hilight) << name;
            EXPECT_EQ(Receiver->Messages, step.Messages) << name;
        }
        if (!auto_select)
        {
            // The manual steps ended with item 1 both hilighted and selected, so item 0 must be
            // back in the font colour.
            EXPECT_EQ(TextColor(*list, 0), std::vector<REAL32>({1.0f, 1.0f, 1.0f, 1.0f}))
                << "the hilight left item 0";
            // Hilight item 0, then leave the list: the hilight is cleared and its colour put back.
            DISPLAY_INPUT_DATA over = MakePointer(0.76f, false);
            list->HandlePointerInput(over);
            EXPECT_EQ(TextColor(*list, 0), std::vector<REAL32>({1.0f, 0.0f, 0.0f, 1.0f}));
            // 0.9 lies above the list's top at 0.8.
            DISPLAY_INPUT_DATA outside = MakePointer(0.9f, false);
            list->HandlePointerInput(outside);
            EXPECT_EQ(list->HilightIndex, -1);
            EXPECT_EQ(TextColor(*list, 0), std::vector<REAL32>({1.0f, 1.0f, 1.0f, 1.0f}));
        }
    }
}

TEST_F(DisplayListBoxTest, AMissingSpacingComesFromTheScaledFontHeight)
{
    const struct
    {
        // The spacing is not the size plus a constant: 16 gives 18, two more, while 12 gives 13,
        // only one more.
        INT32 FontSize, Spacing;
    } cases[] = {{16, 18}, {20, 22}, {15, 17}, {12, 13}};
    for (const auto &test_case : cases)
    {
        // A spacing of 0 counts as missing and has been replaced in ItemSpacing by the time Make
        // returns.
        COUNTED_REF_TO_<DISPLAY_LIST_BOX> list = Make<DISPLAY_LIST_BOX>({"a", "b"}, 0, test_case.FontSize);
        EXPECT_EQ(list->ItemSpacing, test_case.Spacing) << "size " << test_case.FontSize;
        // Each line ends one spacing below the one above.
        EXPECT_EQ(list->InterfaceTextTable[0]->Offset.Y - list->InterfaceTextTable[1]->Offset.Y,
                  REAL32(test_case.Spacing));
    }
}

TEST_F(DisplayListBoxTest, FontColourAndItemTextsLeaveWhatTheyShouldAlone)
{
    COUNTED_REF_TO_<DISPLAY_LIST_BOX> list = Make<DISPLAY_LIST_BOX>({"a", "b"}, 20);
    EXPECT_EQ(list->SelectionIndex, -1) << "an unfocused list selects nothing";
    list->SetSelectionIndex(1);
    // The new colour reaches the unselected item 0 at once, while the selected item 1 keeps the
    // selection colour.
    list->SetFontColor(RASTER_RGBA_REAL_PIXEL(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(TextColor(*list, 0), std::vector<REAL32>({0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(TextColor(*list, 1), std::vector<REAL32>({1.0f, 0.0f, 0.0f, 1.0f}));

    // An index beyond the two items is ignored and does not clear the selection, unlike -1.
    list->SetSelectionIndex(5);
    EXPECT_EQ(list->SelectionIndex, 1) << "an unknown item is not selected";

    // Kept only to compare identity: the same address means the text object was reused. It is not
    // dereferenced, since setting a different text replaces the object in the table.
    GRAPHIC_INTERFACE_TEXT *text = list->InterfaceTextTable[0].Get();
    list->SetItemText(0, MakeText("a"));
    EXPECT_EQ(list->InterfaceTextTable[0].Get(), text) << "an equal text rebuilds nothing";
    list->SetItemText(0, MakeText("ba"));
    EXPECT_NE(list->InterfaceTextTable[0].Get(), text);
    EXPECT_TRUE(list->InterfaceTextTable[0]->Text == MakeText("ba"));
}

TEST_F(DisplayListBoxTest, ADropDownOpensOnItsTopLineSelectsAnItemAndCloses)
{
    COUNTED_REF_TO_<DISPLAY_DROPDOWN_LIST> list = Make<DISPLAY_DROPDOWN_LIST>({"a", "b", "ab"}, 20);
    // One list goes through the steps in order. The opening click at 0.79 does not select the item
    // at that height, as the selection stays -1, and reopening keeps the earlier choice of 2.
    const struct
    {
        const char *Name;
        REAL32 X, Y;
        bool Click, Open;
        INT32 Selection;
    } steps[] = {
        {"closed, moved over item 2: nothing", 0.3f, 0.68f, false, false, -1},
        {"closed, click below the top line: nothing", 0.3f, 0.68f, true, false, -1},
        {"click on the top line, anywhere across: opens", 0.9f, 0.79f, true, true, -1},
        {"click on item 2: selects and closes", 0.3f, 0.68f, true, false, 2},
        {"click on the top line again", 0.3f, 0.79f, true, true, 2},
        {"click elsewhere: only closes", 0.9f, 0.2f, true, false, 2},
    };
    for (const auto &step : steps)
    {
        DISPLAY_INPUT_DATA input = MakePointer(step.Y, step.Click);
        // Replaces the horizontal position from MakePointer, because two of the steps click at
        // 0.9, to the right of the list.
        input.PointerPosition.X = step.X;
        list->HandlePointerInput(input);
        EXPECT_EQ(list->ItIsOpen, step.Open) << step.Name;
        EXPECT_EQ(list->SelectionIndex, step.Selection) << step.Name;
    }

    // Even with the non-focus colour switched on, the drop-down's modulate colour stays full
    // white.
    list->SetUseNonFocusColor(true);
    EXPECT_EQ(ToVector(list->GetModulateColor()), std::vector<REAL32>({1.0f, 1.0f, 1.0f, 1.0f}))
        << "never dimmed";
}
