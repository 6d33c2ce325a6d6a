/*
 * Checks how a text box hands its font, colour, justification and text to the interface text that
 * draws it, and when that text is laid out again. The fixture gives each test a fresh box and a
 * font pool with one small font. The first test goes through the full build, while the other two
 * skip it, set up font, mesh and position binding by hand, and count the LockBuffer lines of a
 * recording device as a measure of layouts done.
 */
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_pool.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/TEST/graphic_mesh_test_support.h"

#include <gtest/gtest.h>

namespace
{
// A font "display_test" of native size 16 and line step 16 with 'a' (advance 30) and 'b'
// (advance 70).
COUNTED_REF_TO_<GRAPHIC_FONT> MakeTestFont()
{
    COUNTED_REF_TO_<GRAPHIC_FONT> font(new GRAPHIC_FONT());
    font->FontData = new GRAPHIC_FONT_DATA();
    font->FontData->Size = MATH_VECTOR_2(0.2f, 0.4f);
    font->FontData->CharacterPixelHeight = 16;
    const struct
    {
        char Character;
        REAL32 Advance;
    } glyphs[] = {{'a', 30.0f}, {'b', 70.0f}};
    for (const auto &glyph : glyphs)
    {
        GRAPHIC_FONT_CHARACTER_DATA data;
        data.TextureCoordinates = GEOMETRIC_RECTANGLE(MATH_VECTOR_2(0.0f, 0.0f), MATH_VECTOR_2(0.5f, 0.25f));
        data.Advance = glyph.Advance;
        // The character goes through UINT8 first, so that a code above 127 in a signed char would
        // not be sign-extended in the 16-bit key.
        font->FontData->CharacterTable.Insert(
            new GRAPHIC_FONT_CHARACTER_TABLE::NODE_TYPE(data, UINT16(UINT8(glyph.Character))));
    }
    // The size and name given here are the ones SetFont and FindFont must ask for.
    font->SetFileDescription(16, PRIMITIVE_TEXT("display_test"), PRIMITIVE_TEXT());
    return font;
}

FOREIGN_TEXT MakeText(const char *characters)
{
    FOREIGN_TEXT text;
    text.SetFromText(PRIMITIVE_TEXT(characters));
    return text;
}

// A font pool of its own holding the test font, the former pool put back after.
class DisplayTextBoxTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The reference keeps the former pool alive while the test's own is the instance, and
        // stays null if there was none, which TearDown uses to choose between releasing and
        // restoring.
        if (GRAPHIC_FONT_POOL::HasInstance())
            SavedPool = &GRAPHIC_FONT_POOL::GetInstance();
        GRAPHIC_FONT_POOL::SetInstance(new GRAPHIC_FONT_POOL);
        GRAPHIC_FONT_POOL::GetInstance().AddFont(MakeTestFont().Get());
        Box = new DISPLAY_TEXT_BOX;
        Box->SetScreenRectangle(MATH_VECTOR_2(0.0f, 0.0f), MATH_VECTOR_2(320.0f, 240.0f));
        Box->SetFont(PRIMITIVE_TEXT("display_test"), 16);
    }
    void TearDown() override
    {
        // The box goes before the pool whose font it uses.
        Box = nullptr;
        if (SavedPool.IsNull())
            GRAPHIC_FONT_POOL::ReleaseInstance();
        else
            GRAPHIC_FONT_POOL::SetInstance(SavedPool.Get());
        ClearPendingError();
    }

    COUNTED_REF_TO_<GRAPHIC_FONT_POOL> SavedPool;
    COUNTED_REF_TO_<DISPLAY_TEXT_BOX> Box;
};
} // namespace

TEST_F(DisplayTextBoxTest, TheBuildShowsTheLabelOverTheLiteralTextWithTheFontAndColours)
{
    EXPECT_EQ(Box->Justification, 0);
    EXPECT_EQ(Box->FontSize, 16);
    // The colour reaches the interface text at once, before anything is built, and the build must
    // not lose it.
    Box->SetFontColor(RASTER_RGBA_REAL_PIXEL(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_EQ(Box->InterfaceText->TextColor, RASTER_RGBA_REAL_PIXEL(0.1f, 0.2f, 0.3f, 0.5f))
        << "kept for the build";
    Box->SetText(MakeText("ab"));
    // Label and literal text are both set, so that the build has to choose between them.
    Box->TextLabel = PRIMITIVE_NAME("display_test_label");
    Box->Justification = GRAPHIC_INTERFACE_TEXT_JUSTIFICATION(2);
    Box->CreateInterfaceObjects();
    ClearPendingError();

    // The expected text is found without assuming that a foreign system exists; with none, the
    // label is expected to give the empty text.
    const FOREIGN_SYSTEM *foreign_system = FOREIGN_SYSTEM::GetInstance();
    const FOREIGN_TEXT translation =
        foreign_system != nullptr ? foreign_system->GetTranslation(PRIMITIVE_NAME("display_test_label"))
                                  : FOREIGN_TEXT::GetEmptyText();
    EXPECT_TRUE(Box->InterfaceText->Text.IsEqualToText(translation)) << "the label wins";
    EXPECT_FALSE(Box->InterfaceText->Text.IsEqualToText(MakeText("ab")));
    EXPECT_EQ(Box->InterfaceText->Font.Get(),
              GRAPHIC_FONT_POOL::GetInstance().FindFont("display_test", 16).Get());
    EXPECT_EQ(Box->InterfaceText->FontSize, 16);
    EXPECT_EQ(Box->InterfaceText->Justification, 2);
    // The interface text points at a functor inside the box, so the box has to outlive its use.
    EXPECT_EQ(Box->InterfaceText->NonFocusColorFunctor, &Box->NonFocusColorFunctor);

    // Built without the focus: dimmed, the shader's colour is the dimming colour with alpha 0.
    MATH_VECTOR_4 color;
    Box->NonFocusColorFunctor.Call(color);
    EXPECT_EQ(color, MATH_VECTOR_4(0.4f, 0.4f, 0.4f, 0.0f));
    // The functor looks at the focus when it is called, so the colour changes without another
    // build. The alpha is then 1, not the 0.5 of the font colour.
    Box->SetJoypadFocus(true);
    Box->NonFocusColorFunctor.Call(color);
    EXPECT_EQ(color, MATH_VECTOR_4(0.1f, 0.2f, 0.3f, 1.0f));

    // Without a label, the literal text.
    Box->TextLabel = PRIMITIVE_NAME();
    Box->CreateInterfaceObjects();
    ClearPendingError();
    EXPECT_TRUE(Box->InterfaceText->Text.IsEqualToText(MakeText("ab")));
}

TEST_F(DisplayTextBoxTest, AnEqualTextRebuildsNothingAndTheExtentFollowsTheText)
{
    GRAPHIC_TEST_RECORDING_DEVICE device;
    // Without a build, the text needs its font, a mesh to fill and a rectangle to follow before
    // SetText can lay it out.
    Box->ApplyFont();
    Box->InterfaceText->Mesh = new GRAPHIC_MESH();
    Box->InterfaceText->PositionRectangle.Bind(Box->LocalToWorldBoundingRectangle);
    Box->SetText(MakeText("ab"));
    EXPECT_EQ(GetLinesStartingWith(*device, "LockBuffer").size(), 1u);
    // Clearing the record makes the next count cover the next call alone.
    device->ClearLines();
    Box->SetText(MakeText("ab"));
    EXPECT_TRUE(GetLinesStartingWith(*device, "LockBuffer").empty()) << "an equal text is not laid out again";
    // The same letters in another order are a different text, so comparing lengths or widths would
    // not be enough.
    Box->SetText(MakeText("ba"));
    EXPECT_EQ(GetLinesStartingWith(*device, "LockBuffer").size(), 1u);
    EXPECT_TRUE(Box->LiteralText.IsEqualToText(MakeText("ba")));

    // An empty text has no height either, not that of one blank line.
    Box->SetText(FOREIGN_TEXT());
    EXPECT_EQ(Box->GetTextExtent(), MATH_VECTOR_2(0.0f, 0.0f));
    Box->SetText(MakeText("bb"));
    const MATH_VECTOR_2 one_line = Box->GetTextExtent();
    EXPECT_GT(one_line.X, 0.0f);
    EXPECT_FLOAT_EQ(one_line.Y, 16.0f);
    // The line "a" (advance 30) is narrower than "bb" (70 + 70), so the width stays that of "bb"
    // and two lines of 16 give a height of 32.
    Box->SetText(MakeText("a\nbb"));
    EXPECT_EQ(Box->GetTextExtent(), MATH_VECTOR_2(one_line.X, 32.0f)) << "as wide as the widest line";
    Box->InterfaceText->PositionRectangle.Unbind();
}

// A centred or right-justified text starts its lines from the box's width: a box resized after
// its text was laid out lays the text out again; a box only moved, or a left-justified text,
// keeps its glyphs.
TEST_F(DisplayTextBoxTest, AResizedBoxLaysItsCentredOrRightJustifiedTextOutAgain)
{
    GRAPHIC_TEST_RECORDING_DEVICE device;
    Box->ApplyFont();
    Box->InterfaceText->Mesh = new GRAPHIC_MESH();
    Box->InterfaceText->PositionRectangle.Bind(Box->LocalToWorldBoundingRectangle);
    const struct
    {
        INT32 Justification;
        bool ItIsLaidOutAgain;
    } cases[] = {{0, false}, {1, true}, {2, true}};
    for (const auto &test_case : cases)
    {
        SCOPED_TRACE(test_case.Justification);
        Box->InterfaceText->Justification = GRAPHIC_INTERFACE_TEXT_JUSTIFICATION(test_case.Justification);
        // The previous case left the box 500 pixels wide, so it is put back to 320 first.
        Box->SetScreenRectangle(MATH_VECTOR_2(0.0f, 0.0f), MATH_VECTOR_2(320.0f, 240.0f));
        Box->UpdateLayout();
        // Each case uses a text unlike the one before it, since an equal text would be skipped and
        // never laid out under the new justification.
        Box->SetText(MakeText(test_case.Justification == 1   ? "ab"
                              : test_case.Justification == 2 ? "ba"
                                                             : "bb"));
        device->ClearLines();

        Box->SetScreenRectangle(MATH_VECTOR_2(100.0f, 50.0f), MATH_VECTOR_2(420.0f, 290.0f));
        Box->UpdateLayout();
        // The box is still 320 pixels wide, but 420.37 - 100.37 in floats may miss 320 by a
        // rounding error, which must not count as a resize.
        Box->SetScreenRectangle(MATH_VECTOR_2(100.37f, 50.0f), MATH_VECTOR_2(420.37f, 290.0f));
        Box->UpdateLayout();
        EXPECT_TRUE(GetLinesStartingWith(*device, "LockBuffer").empty()) << "moved, as wide as before";

        // From 320 to 500 pixels wide, a real resize.
        Box->SetScreenRectangle(MATH_VECTOR_2(100.0f, 50.0f), MATH_VECTOR_2(600.0f, 290.0f));
        Box->UpdateLayout();
        EXPECT_EQ(GetLinesStartingWith(*device, "LockBuffer").size(), test_case.ItIsLaidOutAgain ? 1u : 0u);
        device->ClearLines();
        // The width of the last layout is remembered, so a second update with nothing changed
        // costs no layout.
        Box->UpdateLayout();
        EXPECT_TRUE(GetLinesStartingWith(*device, "LockBuffer").empty()) << "laid out in this width already";
    }
    Box->InterfaceText->PositionRectangle.Unbind();
}
