/*
 * Draws the interface text on a test device and checks the pixels read back, then the constants,
 * states and bindings behind them. The fixture writes a small glyph picture and the project's text
 * effect into a temporary folder and mounts it as the only input directory, so both are loaded by
 * name. Each test calls MakeText first, since the drawing and constant helpers need an initialised
 * text. The global render-state cache is saved before the test and put back after it, and the text
 * goes before the shared effect and the device.
 */
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/TEST/graphic_test_project_effect.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/TEST/graphic_test_render_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_texture_draw.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_dds_file.h"

#include <gtest/gtest.h>

namespace
{
// Pixels are compared as alpha, red, green and blue from the highest byte down, so an opaque
// colour starts with FF.
constexpr UINT32 BLACK = 0xFF000000;
constexpr UINT32 RED = 0xFFFF0000;
constexpr UINT32 BLUE = 0xFF0000FF;

// Answers the colour it holds.
class COLOR_CONNECTION : public CALLABLE_VOID_METHOD_CONNECTION_1_OF_<MATH_VECTOR_4>
{
public:
    void Call(MATH_VECTOR_4 &argument) override { argument = Color; }

    // A test may change this between draws; the text asks for the colour again, so no new
    // Initialize is needed.
    MATH_VECTOR_4 Color = MATH_VECTOR_4(1.0f, 1.0f, 1.0f, 1.0f);
};

// The text effect of the data folder and a font whose glyph picture is white, opaque in its left
// half and clear in its right half: 'a' is the left half, 'b' the right one.
class GraphicInterfaceTextDrawTest : public GraphicTextureDrawTest
{
protected:
    void SetUp() override
    {
        GraphicTextureDrawTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // tested here before the rest goes on.
        if (HasFatalFailure())
            return;
        // The copy must be taken before the cache is forgotten, or TearDown would put back the
        // emptied state.
        SavedCache = GRAPHIC_RENDER_STATE_CACHE::Get();
        ForgetRenderStatesForTest();
        InvalidateCachedDeviceStates();
        WriteGlyphPicture();
        const std::string effect = ReadProjectEffect("graphic_interface_text_shader.fx");
        ASSERT_FALSE(effect.empty());
        Folder.WriteFile("data/graphic_interface_text_shader.fx", effect);
        // Earlier mounts are removed first, so the effect and the glyph picture can come only from
        // this test's folder.
        PERSISTENT_SYSTEM::GetInstance().UnmountAll();
        PERSISTENT_SYSTEM::GetInstance().MountInputDirectory("", Folder.GetPhysicalPath("data\\"), false,
                                                             true, false, true, false);
        Rectangle.SetValue(GEOMETRIC_RECTANGLE(MATH_VECTOR_2(0.25f, 0.25f), MATH_VECTOR_2(1.0f, 1.0f)));
    }
    void TearDown() override
    {
        // The text is released first, while the shared effect and the device that its mesh and
        // shader use still exist.
        Text = nullptr;
        // The shared effect goes with the test's device.
        GRAPHIC_INTERFACE_TEXT::ReleaseSharedObjects();
        GRAPHIC_RENDER_STATE_CACHE::Get() = SavedCache;
        InvalidateCachedDeviceStates();
        GraphicTextureDrawTest::TearDown();
    }

    // Writes "glyphs.dds", 64 x 64.
    void WriteGlyphPicture()
    {
        COUNTED_REF_TO_<GRAPHIC_DDS_FILE> file(new GRAPHIC_DDS_FILE());
        file->Header.Width = 64;
        file->Header.Height = 64;
        // Format, size and mipmap count are set before AllocateData, which takes no size of its
        // own. The loop below relies on 32 bits, or four bytes, per texel.
        file->SetPixelFormat(32, true, false, 0);
        file->SetMipmapCount(1);
        file->AllocateData();
        for (INT32 y = 0; y < 64; ++y)
            for (INT32 x = 0; x < 64; ++x)
            {
                // Rows follow each other without padding: the texel at x = 32, y = 1 starts at
                // byte (64 + 32) * 4 = 384 and is the first clear one of its row.
                UINT8 *texel = file->GetData() + (y * 64 + x) * 4;
                texel[0] = texel[1] = texel[2] = 255;
                texel[3] = x < 32 ? 255 : 0;
            }
        // This is the first file written under data/, so the folder is there when SaveTo writes to
        // its physical path.
        Folder.WriteFile("data/.keep", "");
        file->SaveTo(Folder.GetPhysicalPath("data/glyphs.dds"));
    }

    // A text "ab" at (80, 60) virtual pixels in red, its glyphs 0.25 of the screen square, over
    // the rectangle whose corner is (0.25, 0.25): 'a' covers 0.375 to 0.625 both ways.
    void MakeText(const CALLABLE_VOID_METHOD_1_OF_<MATH_VECTOR_4> *functor)
    {
        // Builds the font in code, so the test needs no font file apart from the glyph picture.
        GRAPHIC_FONT_REF font(new GRAPHIC_FONT());
        font->FontData = new GRAPHIC_FONT_DATA();
        font->FontData->Size = MATH_VECTOR_2(0.5f, 0.25f);
        font->FontData->CharacterPixelHeight = 40;
        font->FontImagePath = "glyphs.tga";
        font->SetFileDescription(20, PRIMITIVE_TEXT("glyphs"), PRIMITIVE_TEXT());
        for (const char character : {'a', 'b'})
        {
            GRAPHIC_FONT_CHARACTER_DATA data;
            // 'a' gets the horizontal range 0 to 0.5 of the picture and 'b' gets 0.5 to 1, both at
            // full height.
            const REAL32 left = character == 'a' ? 0.0f : 0.5f;
            data.TextureCoordinates =
                GEOMETRIC_RECTANGLE(MATH_VECTOR_2(left, 0.0f), MATH_VECTOR_2(left + 0.5f, 1.0f));
            data.Advance = 32.0f;
            // The character passes through an unsigned byte before it is widened, so a negative
            // char would not become a large key. 'a' is stored under 97.
            font->FontData->CharacterTable.Insert(
                new GRAPHIC_FONT_CHARACTER_TABLE::NODE_TYPE(data, UINT16(UINT8(character))));
        }
        Text = new GRAPHIC_INTERFACE_TEXT();
        Text->Font = font;
        Text->FontSize = 20;
        Text->Offset = MATH_VECTOR_2(80.0f, 60.0f);
        Text->TextColor = RASTER_RGBA_REAL_PIXEL(1.0f, 0.0f, 0.0f, 1.0f);
        FOREIGN_TEXT characters;
        characters.SetFromText(PRIMITIVE_TEXT("ab"));
        Text->SetText(characters);
        // Font, size, offset, colour and characters are all set before this call, which builds the
        // mesh from them.
        Text->Initialize(Rectangle, functor);
        EXPECT_EQ(TakePendingErrorMessage(), "");
    }

    // Clears black, draws the text and reads the pixel at the screen fractions (y upward).
    UINT32 DrawAndRead(REAL32 x, REAL32 y)
    {
        EXPECT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, BLACK, 1.0f, 0));
        Text->Render();
        const std::vector<std::uint8_t> pixels = ReadBack();
        // The row is counted from the top while y runs upward, hence 1 - y: a y of 0.64 reads the
        // row at 0.36 of the height.
        return GetPixel(pixels, INT32(x * REAL32(WIDTH)), INT32((1.0f - y) * REAL32(HEIGHT)));
    }

    // The shader's constant of the name, null when it has none.
    GRAPHIC_SHADER_CONSTANT_EVALUATOR *GetConstant(const char *name) const
    {
        // Needs a text whose mesh has been built, as it dereferences the mesh and its shader.
        GRAPHIC_FX::CONSTANT_TABLE &table =
            static_cast<GRAPHIC_FX_SHADER &>(*Text->Mesh->Shader).Effect->ShaderConstantTable;
        return table.HasKey(PRIMITIVE_TEXT(name)) ? table.GetOrAddValue(PRIMITIVE_TEXT(name)).Get() : nullptr;
    }

    GRAPHIC_RENDER_STATE_CACHE SavedCache;
    PERSISTENT_TEST_FOLDER Folder;
    VARIABLE_RECTANGLE Rectangle;
    // Declared after the rectangle, so it would be destroyed first even without TearDown, while
    // the rectangle it is bound to still exists.
    COUNTED_REF_TO_<GRAPHIC_INTERFACE_TEXT> Text;
};
} // namespace

// Draws one text again and again and changes one influence at a time; each step starts from the
// state the previous one left.
TEST_F(GraphicInterfaceTextDrawTest, ATextLightsItsGlyphsDimsToItsNonFocusColourAndFadesOut)
{
    COUNTED_REF_TO_<COLOR_CONNECTION> connection(new COLOR_CONNECTION());
    const CALLABLE_VOID_METHOD_1_OF_<MATH_VECTOR_4> functor(connection.Get());
    MakeText(&functor);
    ASSERT_FALSE(Text->Mesh.IsNull());

    EXPECT_EQ(DrawAndRead(0.5f, 0.5f), RED) << "inside 'a'";
    EXPECT_EQ(DrawAndRead(0.39f, 0.6f), RED);
    EXPECT_EQ(DrawAndRead(0.65f, 0.5f), BLACK) << "'b' is the clear half";
    EXPECT_EQ(DrawAndRead(0.36f, 0.5f), BLACK) << "left of the first glyph";
    EXPECT_EQ(DrawAndRead(0.5f, 0.64f), BLACK) << "above the line";

    // With opaque white from the functor the glyph showed the text's red. With blue at zero alpha
    // it shows the functor's blue instead.
    connection->Color = MATH_VECTOR_4(0.0f, 0.0f, 1.0f, 0.0f);
    EXPECT_EQ(DrawAndRead(0.5f, 0.5f), BLUE) << "the owner has lost focus";
    // White is restored first, so the blue expected next can come only from the new text colour.
    connection->Color = MATH_VECTOR_4(1.0f, 1.0f, 1.0f, 1.0f);
    Text->TextColor = RASTER_RGBA_REAL_PIXEL(0.0f, 0.0f, 1.0f, 1.0f);
    Text->ApplyTextColor();
    EXPECT_EQ(DrawAndRead(0.5f, 0.5f), BLUE) << "a new text colour";

    Text->SetModulateColor(MATH_VECTOR_4(1.0f, 1.0f, 1.0f, 0.0f));
    EXPECT_EQ(DrawAndRead(0.5f, 0.5f), BLACK) << "faded out";

    // With the corner at (0, 0) instead of (0.25, 0.25), 'a' moves from 0.375 to 0.625 down to
    // 0.125 to 0.375. The point at 0.2 is now inside it and the one at 0.5 is not.
    Rectangle.SetValue(GEOMETRIC_RECTANGLE(MATH_VECTOR_2(0.0f, 0.0f), MATH_VECTOR_2(1.0f, 1.0f)));
    Text->SetModulateColor(MATH_VECTOR_4(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(DrawAndRead(0.2f, 0.2f), BLUE) << "the glyphs follow the rectangle's corner";
    EXPECT_EQ(DrawAndRead(0.5f, 0.5f), BLACK);
}

TEST_F(GraphicInterfaceTextDrawTest, TheTextShaderCarriesTheConstantsAndStatesOfATextOnTheSharedEffect)
{
    MakeText(nullptr);
    ASSERT_FALSE(Text->Mesh.IsNull());
    const GRAPHIC_FX_SHADER &shader = static_cast<const GRAPHIC_FX_SHADER &>(*Text->Mesh->Shader);
    EXPECT_TRUE(shader.Blend);
    EXPECT_EQ(shader.SourceBlendFunction, GRAPHIC_BLEND_FUNCTION(8));
    EXPECT_EQ(shader.DestinationBlendFunction, GRAPHIC_BLEND_FUNCTION(3));
    EXPECT_FALSE(shader.DepthTest);
    EXPECT_FALSE(shader.DepthWrite);
    EXPECT_FALSE(shader.FaceCulling);
    // The host effects are compared, not the Effect objects that wrap them, so the check is about
    // the compiled effect being shared.
    EXPECT_EQ(shader.Effect->GetHostEffect(), GRAPHIC_INTERFACE_TEXT::GetSharedEffect()->GetHostEffect())
        << "one compiled effect";
    EXPECT_EQ(GetConstant("Scale"), Text->ScaleConstant.Get());
    EXPECT_EQ(GetConstant("NonFocusFontColor"), nullptr) << "no functor";
    for (const char *name : {"BottomLeftPosition", "FontColor", "ModulateColor"})
        EXPECT_NE(GetConstant(name), nullptr) << name;
    // This is the rectangle's own corner; the text's offset is not part of it, as the glyphs start
    // at 0.375.
    EXPECT_EQ(GetConstant("BottomLeftPosition")->GetVector4()->X, 0.25f);
    EXPECT_EQ(Rectangle.GetBindingCount(), 2) << "the text and its corner constant";
    EXPECT_EQ(DrawAndRead(0.5f, 0.5f), RED) << "the declared non-focus colour keeps the text colour";

    Text = nullptr;
    EXPECT_EQ(Rectangle.GetBindingCount(), 0) << "a gone text lets go of the rectangle";
}
