/*
 * Checks how a text becomes glyph quads in a vertex buffer, how it is measured and how a progress
 * bar spells its cells as characters. The fixture gives a text a hand-made font and a mesh;
 * setting the characters writes the quads through a recording device, whose buffer is copied back
 * and whose call lines show whether a rebuild took place. Expected positions are worked out in
 * pixels of a 640 x 480 virtual screen and scaled to fractions of it. The last test stands apart
 * and runs a module entry to see which type names it registers.
 */
#include "KERNEL/COMMON/META/TYPE/meta_type_table.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_discreet_progress_bar.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/TEST/graphic_mesh_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// One virtual-screen pixel as a fraction of the screen's width, so 30 * X is an advance of 30
// pixels.
constexpr REAL32 X = 1.0f / 640.0f;
constexpr REAL32 Y = 1.0f / 480.0f;

// A glyph of the test font.
struct TEST_GLYPH
{
    // The units are mixed as in the real glyph data: offsets are screen fractions, while the
    // advance is in pixels.
    char Character;
    REAL32 MinimumU, MinimumV, MaximumU, MaximumV;
    REAL32 OffsetX, OffsetY;
    REAL32 Advance;
};

// A font of native size 16, line step 16 and Size (0.2, 0.4): 'a' (advance 30, offset (0.01,
// 0.02)), 'b' (advance 70) and the space (advance 8).
COUNTED_REF_TO_<GRAPHIC_FONT> MakeTestFont()
{
    // With Size x 0.2, 'a' and 'b' are 0.5 * 0.2 = 0.1 of the screen wide, which is 64 pixels, and
    // the space is 32. The advances differ from these widths on purpose in the expected values, so
    // a mix-up of the two shows.
    const TEST_GLYPH glyph_array[] = {{'a', 0.0f, 0.0f, 0.5f, 0.25f, 0.01f, 0.02f, 30.0f},
                                      {'b', 0.5f, 0.0f, 1.0f, 0.25f, 0.0f, 0.0f, 70.0f},
                                      {' ', 0.0f, 0.5f, 0.25f, 0.75f, 0.0f, 0.0f, 8.0f}};
    COUNTED_REF_TO_<GRAPHIC_FONT> font(new GRAPHIC_FONT());
    font->FontData = new GRAPHIC_FONT_DATA();
    font->FontData->Size = MATH_VECTOR_2(0.2f, 0.4f);
    font->FontData->CharacterPixelHeight = 16;
    for (const TEST_GLYPH &glyph : glyph_array)
    {
        GRAPHIC_FONT_CHARACTER_DATA data;
        data.TextureCoordinates = GEOMETRIC_RECTANGLE(MATH_VECTOR_2(glyph.MinimumU, glyph.MinimumV),
                                                      MATH_VECTOR_2(glyph.MaximumU, glyph.MaximumV));
        data.Offset = MATH_VECTOR_2(glyph.OffsetX, glyph.OffsetY);
        data.Advance = glyph.Advance;
        // The cast through UINT8 keeps a negative char from being sign-extended into a different
        // 16-bit key.
        font->FontData->CharacterTable.Insert(
            new GRAPHIC_FONT_CHARACTER_TABLE::NODE_TYPE(data, UINT16(UINT8(glyph.Character))));
    }
    // The 16 set here is the size a text's FontSize is measured against: a FontSize of 32 doubles
    // the glyphs.
    font->SetFileDescription(16, PRIMITIVE_TEXT("test"), PRIMITIVE_TEXT());
    return font;
}

// The UTF-16 text of the 8-bit one.
FOREIGN_TEXT MakeText(const char *characters)
{
    FOREIGN_TEXT text;
    text.SetFromText(PRIMITIVE_TEXT(characters));
    return text;
}

// A recording device and a text over the test font with a bare mesh (no shader), so that
// layouts are written into its vertex buffer.
class GraphicInterfaceTextTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Text = new GRAPHIC_INTERFACE_TEXT();
        // The temporary reference lives until the end of the statement, so the text has taken the
        // font before the temporary lets go of it.
        Text->Font = MakeTestFont().Get();
        Text->FontSize = 16;
        Text->Mesh = new GRAPHIC_MESH();
        // From 0.25 to 0.75 is 320 pixels, the width that the right-aligned and centred cases
        // start from.
        Rectangle.SetValue(GEOMETRIC_RECTANGLE(MATH_VECTOR_2(0.25f, 0.1f), MATH_VECTOR_2(0.75f, 0.2f)));
    }
    void TearDown() override
    {
        // The text goes while the device still exists, and a pending error is cleared so that it
        // cannot reach the next test.
        Text = nullptr;
        ClearPendingError();
    }

    // The five reals of every glyph vertex of the text's mesh (the fixture's by default), as the
    // device holds them.
    std::vector<REAL32> ReadVertices(const GRAPHIC_INTERFACE_TEXT *text = nullptr) const
    {
        // The mesh must already hold a vertex buffer, so a text has to be set before this is
        // called.
        GRAPHIC_VERTEX_BUFFER &buffer = *(text != nullptr ? text : Text.Get())->Mesh->VertexBuffer;
        std::vector<REAL32> reals(size_t(buffer.VertexCount) * 5);
        void *bytes = nullptr;
        // An empty buffer is not locked, and a failed lock leaves the reals at zero with their
        // count unchanged.
        if (!reals.empty() && Device->LockBuffer(buffer.GetDynamicBuffer(), 0, 0, HOST_LOCK_READ_ONLY, bytes))
        {
            std::memcpy(reals.data(), bytes, reals.size() * 4);
            Device->UnlockBuffer(buffer.GetDynamicBuffer());
        }
        return reals;
    }
    // The first corner (x, y) of each glyph quad.
    std::vector<REAL32> ReadGlyphCorners(const GRAPHIC_INTERFACE_TEXT *text = nullptr) const
    {
        const std::vector<REAL32> reals = ReadVertices(text);
        std::vector<REAL32> corners;
        // A glyph takes six vertices of five reals, so the second glyph's x is real 30 and its y
        // real 31.
        for (size_t vertex = 0; vertex < reals.size() / 5; vertex += 6)
        {
            corners.push_back(reals[vertex * 5]);
            corners.push_back(reals[vertex * 5 + 1]);
        }
        return corners;
    }

    // Declared first and so destroyed last, after the rectangle and the text.
    GRAPHIC_TEST_RECORDING_DEVICE Device;
    VARIABLE_RECTANGLE Rectangle;
    COUNTED_REF_TO_<GRAPHIC_INTERFACE_TEXT> Text;
};

// Expects the corners within a float's rounding.
void ExpectCorners(const std::vector<REAL32> &corners, const std::vector<REAL32> &expected, const char *name)
{
    // A wrong count ends this function before the loop could index past the shorter array; the
    // calling test carries on.
    ASSERT_EQ(corners.size(), expected.size()) << name;
    for (size_t index = 0; index < corners.size(); ++index)
        EXPECT_NEAR(corners[index], expected[index], 1e-6f) << name << " " << index;
}
} // namespace

TEST_F(GraphicInterfaceTextTest, GlyphsAreLaidOutLineByLineByTheJustification)
{
    // The step between two lines, 16 of 480 pixels. Since y grows upwards, the first of two lines
    // lies one step above the last, which sits at the offset's y.
    const REAL32 line = 16.0f * Y;
    const struct
    {
        const char *Name;
        const char *Characters;
        // As used below, 0 starts at the offset, 1 aligns right, 2 centres and 32 centres
        // vertically.
        INT32 Justification;
        MATH_VECTOR_2 Offset;
        bool ItIsBound;
        // "ab" advances 30 + 70 = 100 pixels. In the 320-pixel rectangle it starts at 320 - 100 =
        // 220 when aligned right and at 220 / 2 = 110 when centred, with 'b' 30 pixels further on.
        // Without a rectangle right alignment has no effect. In the vertically centred case the
        // pen is not set back at a line break: the glyphs start at 0, 30 and 100 pixels.
        std::vector<REAL32> Corners;
    } case_array[] = {
        {"two characters at an offset",
         "ab",
         0,
         {10, 20},
         false,
         {10 * X + 0.01f, 20 * Y + 0.02f, 10 * X + 30 * X, 20 * Y}},
        {"a line break", "a\nb", 0, {0, 0}, false, {0.01f, line + 0.02f, 0, 0}},
        {"right in a rectangle 0.5 wide", "ab", 1, {0, 0}, true, {220 * X + 0.01f, 0.02f, 250 * X, 0}},
        {"centred", "ab", 2, {0, 0}, true, {110 * X + 0.01f, 0.02f, 140 * X, 0}},
        {"right without a rectangle", "ab", 1, {4, 0}, false, {4 * X + 0.01f, 0.02f, 34 * X, 0}},
        {"right, each line its own",
         "b\nab",
         1,
         {0, 0},
         true,
         {250 * X, line, 220 * X + 0.01f, 0.02f, 250 * X, 0}},
        {"vertically centred",
         "a\nb\na",
         32,
         {50, 0},
         false,
         {0.01f, line + 0.02f, 30 * X, 0, 100 * X + 0.01f, -line + 0.02f}},
        {"spaces are glyphs", "  a", 0, {0, 0}, false, {0, 0, 8 * X, 0, 16 * X + 0.01f, 0.02f}},
    };
    for (const auto &test_case : case_array)
    {
        Text->Justification = GRAPHIC_INTERFACE_TEXT_JUSTIFICATION(test_case.Justification);
        Text->Offset = test_case.Offset;
        if (test_case.ItIsBound)
            Text->PositionRectangle.Bind(Rectangle);
        else
            Text->PositionRectangle.Unbind();
        // An equal text is not rebuilt, and neighbouring cases share "ab" with other settings.
        // Emptying the text first forces a new layout.
        Text->SetText(FOREIGN_TEXT());
        Text->SetText(MakeText(test_case.Characters));
        ExpectCorners(ReadGlyphCorners(), test_case.Corners, test_case.Name);
    }
    Text->PositionRectangle.Unbind();
}

TEST_F(GraphicInterfaceTextTest, EachGlyphIsSixVerticesOfATriangleListWithNeverCulledVolumes)
{
    // Twice the native size scales the offset as well as the quad: (0.01, 0.02) becomes (0.02,
    // 0.04).
    Text->FontSize = 32;
    Text->SetText(MakeText("a"));
    // S = 2: the quad is (0.5 - 0) * 0.2 * 2 wide and (0.25 - 0) * 0.4 * 2 high.
    const REAL32 x = 0.02f, y = 0.04f, right = x + 0.2f, top = y + 0.2f;
    // Each row of five is x, y, z, u, v. The first triangle runs along the bottom and up the right
    // side, the second back along the top and down the left; the two corners on the diagonal are
    // written twice.
    const std::vector<REAL32> expected = {x,     y,   0.5f, 0.0f, 0.0f,  right, y,   0.5f, 0.5f, 0.0f,
                                          right, top, 0.5f, 0.5f, 0.25f, right, top, 0.5f, 0.5f, 0.25f,
                                          x,     top, 0.5f, 0.0f, 0.25f, x,     y,   0.5f, 0.0f, 0.0f};
    const std::vector<REAL32> vertices = ReadVertices();
    ASSERT_EQ(vertices.size(), expected.size());
    for (size_t index = 0; index < expected.size(); ++index)
        EXPECT_NEAR(vertices[index], expected[index], 1e-6f) << index;
    const GRAPHIC_MESH &mesh = *Text->Mesh;
    EXPECT_EQ(mesh.PrimitiveFormat, GRAPHIC_PRIMITIVE_FORMAT(4));
    EXPECT_EQ(mesh.RenderVertexCount, 6);
    // Glyph positions are small screen fractions, so volumes this large keep the text from being
    // culled.
    EXPECT_EQ(mesh.BoundingBox.Minimum.X, -100000.0f);
    EXPECT_EQ(mesh.BoundingBox.Maximum.Z, 100000.0f);
    EXPECT_FALSE(mesh.BoundingSphere.ItIsEmpty);
    EXPECT_EQ(mesh.BoundingSphere.Radius, 100000.0f);
}

TEST_F(GraphicInterfaceTextTest, BuffersAreReusedForAnEqualGlyphCountAndEmptyTextsDrawNothing)
{
    Text->SetText(MakeText("aba"));
    const GRAPHIC_VERTEX_BUFFER *first = Text->Mesh->VertexBuffer.Get();
    Device->ClearLines();
    Text->SetText(MakeText("aba"));
    EXPECT_TRUE(GetLinesStartingWith(*Device, "LockBuffer").empty()) << "an equal text is not rebuilt";

    // Three glyphs again, so the same buffer is refilled under a single lock.
    Text->SetText(MakeText("bab"));
    EXPECT_EQ(Text->Mesh->VertexBuffer.Get(), first);
    EXPECT_EQ(GetLinesStartingWith(*Device, "LockBuffer").size(), 1u);
    // Four glyphs need 4 * 6 = 24 vertices and therefore another buffer; the line feed adds none.
    Text->SetText(MakeText("ab\nab"));
    EXPECT_NE(Text->Mesh->VertexBuffer.Get(), first);
    EXPECT_EQ(Text->Mesh->VertexBuffer->VertexCount, 24);
    EXPECT_EQ(Text->GlyphCount, 4);

    Text->Mesh->Shader = new GRAPHIC_SHADER();
    // Both an empty text and one of line feeds alone end with no glyph. Setting "ab" first makes
    // sure there are quads to get rid of.
    for (const char *characters : {"", "\n\n"})
    {
        Text->SetText(MakeText("ab"));
        Text->SetText(MakeText(characters));
        EXPECT_EQ(Text->Mesh->VertexBuffer.Get(), GRAPHIC_INTERFACE_TEXT::GetEmptyVertexBuffer())
            << characters;
        EXPECT_EQ(Text->Mesh->RenderVertexCount, 0) << characters;
        EXPECT_EQ(Text->GlyphCount, 0) << characters;
    }
    Text->Mesh = nullptr;
    Text->SetText(MakeText("ab"));
    // Cleared after the text is set, so that the lines checked below come from Render alone.
    Device->ClearLines();
    Text->Render();
    EXPECT_TRUE(Device->GetLineArray().empty()) << "characters but no mesh: nothing drawn";
}

TEST_F(GraphicInterfaceTextTest, MissingCharactersAreSkippedAndReportedOncePerText)
{
    TEST_DIAGNOSTICS diagnostics;
    Text->SetText(MakeText("a?b"));
    // The 64 is the width of 'b', the last glyph, added on top of its advance.
    EXPECT_FLOAT_EQ(Text->GetTextExtent().X, 0.01f + 30 + 70 + 64) << "the missing one measures nothing";
    Text->SetText(MakeText("a?b?"));
    // 'b' starts at 30 pixels, straight after the advance of 'a', as if the question mark were not
    // there.
    ExpectCorners(ReadGlyphCorners(), {0.01f, 0.02f, 30 * X, 0}, "no quad, no advance");
    EXPECT_EQ(Text->GlyphCount, 2);
    EXPECT_EQ(diagnostics.GetTexts(DIAGNOSTIC_KIND::Log).size(), 1u);
}

TEST_F(GraphicInterfaceTextTest, TheExtentIsTheWidestLineAndOneStepPerLine)
{
    // The order of the lines makes no difference, a FontSize of 32 doubles both measures, and a
    // trailing line feed counts as a line: "a\n" is 2 * 16 = 32 high.
    const struct
    {
        const char *Characters;
        INT32 FontSize;
        MATH_VECTOR_2 Extent;
    } case_array[] = {
        {"", 16, {0, 0}},
        // Each line: the first glyph's offset x, the advances, the last glyph's width * 640.
        {"ab\na", 16, {0.01f + 30 + 70 + 64, 32}},
        {"a\nab", 16, {0.01f + 30 + 70 + 64, 32}},
        {"ab\na", 32, {2 * (0.01f + 30 + 70 + 64), 64}},
        {"a\n", 16, {0.01f + 30 + 64, 32}},
    };
    for (const auto &test_case : case_array)
    {
        Text->FontSize = test_case.FontSize;
        Text->SetText(MakeText(test_case.Characters));
        const MATH_VECTOR_2 extent = Text->GetTextExtent();
        // The width is a sum of rounded floats and needs a tolerance; the height is a whole number
        // and is compared exactly.
        EXPECT_NEAR(extent.X, test_case.Extent.X, 1e-4f) << test_case.Characters;
        EXPECT_EQ(extent.Y, test_case.Extent.Y) << test_case.Characters;
    }
}

TEST_F(GraphicInterfaceTextTest, TheProgressBarWritesFilledThenEmptyCellsAndBreaksOnce)
{
    COUNTED_REF_TO_<GRAPHIC_INTERFACE_DISCREET_PROGRESS_BAR> bar(
        new GRAPHIC_INTERFACE_DISCREET_PROGRESS_BAR());
    EXPECT_EQ(bar->LineBreakIndex, -1);
    EXPECT_EQ(bar->GetScale(), 1.0f);
    EXPECT_STREQ(bar->Font->FontImagePath.GetCharacters(), "progress_bar.tga");
    bar->Mesh = new GRAPHIC_MESH();
    const auto text_of = [&bar]()
    {
        PRIMITIVE_TEXT text;
        bar->Text.CopyToText(text);
        return std::string(text.GetCharacters());
    };

    bar->CellCount = 5;
    bar->SetProgress(3);
    // Filled cells are written as 'B' and empty ones as 'A': 3 and 5 - 3 = 2, giving 5 * 6 = 30
    // vertices.
    EXPECT_EQ(text_of(), "BBBAA");
    EXPECT_EQ(bar->Mesh->RenderVertexCount, 30);
    Device->ClearLines();
    bar->SetProgress(3);
    EXPECT_TRUE(GetLinesStartingWith(*Device, "LockBuffer").empty()) << "the same progress is not rebuilt";
    bar->SetProgress(7);
    EXPECT_EQ(text_of(), "BBBBBBB") << "beyond the cell count, more filled cells";

    // No cells and no progress leave an empty text, which falls back to the shared empty buffer.
    bar->CellCount = 0;
    bar->SetProgress(0);
    EXPECT_EQ(text_of(), "");
    EXPECT_EQ(bar->Mesh->VertexBuffer.Get(), GRAPHIC_INTERFACE_TEXT::GetEmptyVertexBuffer());

    bar->CellCount = 4;
    // The break comes after two cells and is not repeated after the next two, so no line feed ends
    // the text.
    bar->LineBreakIndex = 2;
    bar->SetProgress(4);
    EXPECT_EQ(text_of(), "BB\nBB");
    // Cells 64 virtual pixels wide, 32 apart; the second row 32 virtual pixels lower.
    const std::vector<REAL32> corners = ReadGlyphCorners(bar.Get());
    ExpectCorners(corners, {0, 32 * Y, 32 * X, 32 * Y, 0, 0, 32 * X, 0}, "two rows");
}

TEST(GraphicInterfaceTextBuildTest, TheBuildEntryRegistersTheTextTypes)
{
    const MODULE_ENTRY *entry = nullptr;
    // The name alone is not enough: the entry must also have an init function. The scan does not
    // stop at a match, so the last one counts.
    for (INT32 index = 0; index < GetModuleCount(); ++index)
        if (std::string(GetModuleEntry(index).Name) == "BUILD_GRAPHIC_INTERFACE_TEXT" &&
            GetModuleEntry(index).InitFunction != nullptr)
            entry = &GetModuleEntry(index);
    // Stops the test here when there is no such entry, as the next lines dereference it.
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->DependencyList, "MEMORY META");
    EXPECT_STREQ(entry->LibraryName, "QOR_KERNEL");
    entry->RunInitFunction();
    for (const char *name :
         {"GRAPHIC_INTERFACE_TEXT", "GRAPHIC_INTERFACE_TEXT_REF",
          "GRAPHIC_INTERFACE_DISCREET_PROGRESS_BAR_REF", "GRAPHIC_INTERFACE_TEXT_REF_ARRAY"})
        EXPECT_TRUE(META_TYPE_TABLE::GetInstance().HasType(META_TEXT(name))) << name;
}
