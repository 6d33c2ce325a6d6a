/*
 * Draws whole user interfaces on a real device and checks the pixels read back. The fixture writes
 * small pictures and the project's effects into a test folder, mounts that folder as the sole
 * input, and replaces the pools, the render target and the cached render states for the length of
 * a test. A test fills an interface with controls through Add, builds it, adds it to the shown
 * ones and calls DrawFrame, then samples the picture at virtual-screen positions. Control state
 * may change between frames without another build.
 */
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "MEDIA/COMMON/DISPLAY/display_check_box.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/DISPLAY/display_progress_bar.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_pool.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_sprite.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/TEST/graphic_test_project_effect.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/TEST/graphic_test_render_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_dds_file.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_texture_draw.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_2d_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_dds_file.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"

#include <gtest/gtest.h>

namespace
{
// Colours are packed as alpha, red, green, blue from the highest byte down, the form in which
// GetPixel results are compared.
constexpr UINT32 BLACK = 0xFF000000u;
constexpr UINT32 RED = 0xFFFF0000u;
constexpr UINT32 BLUE = 0xFF0000FFu;
constexpr UINT32 WHITE = 0xFFFFFFFFu;

// The GL device with the project's sprite and text effects, the texture and font pools and the
// screen of the test's own, a render target of the back buffer's size made current; all put
// back after.
class DisplayUserInterfaceDrawTest : public GraphicTextureDrawTest
{
protected:
    void SetUp() override
    {
        GraphicTextureDrawTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so this one has to
        // stop by itself.
        if (HasFatalFailure())
            return;
        // Get gives access to the live cache; this takes a copy of it, which TearDown assigns
        // back.
        SavedCache = GRAPHIC_RENDER_STATE_CACHE::Get();
        // What the caches remember was set before this test, so both are reset, lest a state be
        // taken as already set and skipped.
        ForgetRenderStatesForTest();
        InvalidateCachedDeviceStates();
        Folder.WriteFile("data/.keep", "");
        for (const char *name :
             {GRAPHIC_INTERFACE_SPRITE::EFFECT_FILE_NAME, GRAPHIC_INTERFACE_TEXT::EFFECT_FILE_NAME})
        {
            const std::string effect = ReadProjectEffect(name);
            // An effect that could not be read stops the setup here with its name, rather than
            // showing up later as wrong pixels.
            ASSERT_FALSE(effect.empty()) << name;
            Folder.WriteFile(std::string("data/") + name, effect);
        }
        // Rows from the top: the upper half red, the lower half blue.
        WriteDds("display_panel.dds", [](INT32, INT32 y) { return y < 4 ? RED : BLUE; });
        WriteDds("display_bar.dds", [](INT32, INT32) { return WHITE; });
        // The glyph picture: opaque white.
        WriteDds("display_glyphs.dds", [](INT32, INT32) { return WHITE; });
        // With the other mounts gone, file names resolve in the test's folder and nowhere else.
        PERSISTENT_SYSTEM::GetInstance().UnmountAll();
        PERSISTENT_SYSTEM::GetInstance().MountInputDirectory("", Folder.GetPhysicalPath("data\\"), false,
                                                             true, false, true, false);
        // A sprite effect shared from earlier use is let go, so that the next one is loaded from
        // the folder just mounted.
        GRAPHIC_INTERFACE_SPRITE::ReleaseSharedEffect();

        if (GRAPHIC_TEXTURE_POOL::HasInstance())
            SavedTexturePool = GRAPHIC_TEXTURE_POOL::GetInstance();
        GRAPHIC_TEXTURE_POOL::SetInstance(new GRAPHIC_TEXTURE_POOL);
        if (GRAPHIC_FONT_POOL::HasInstance())
            SavedFontPool = &GRAPHIC_FONT_POOL::GetInstance();
        GRAPHIC_FONT_POOL::SetInstance(new GRAPHIC_FONT_POOL);
        GRAPHIC_FONT_POOL::GetInstance().AddFont(MakeFont().Get());
        Target = new GRAPHIC_RENDER_TARGET;
        // The viewport covers the full back buffer, so virtual-screen positions scale straight to
        // WIDTH and HEIGHT.
        Target->SetViewport(0, 0, WIDTH, HEIGHT);
        SavedTarget = GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(Target.Get());
        // The stack is reset once the new target is current, here and again in TearDown after the
        // former one is back.
        GRAPHIC_SYSTEM::ResetViewportStack();
    }
    void TearDown() override
    {
        // The shown interfaces are kept in a static list, so one left there would be drawn by the
        // next test.
        DISPLAY_USER_INTERFACE::RemoveShownUserInterfaces();
        GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(SavedTarget);
        GRAPHIC_SYSTEM::ResetViewportStack();
        // Unlike the font pool below, this is set even when there was no former pool; the instance
        // is then null.
        GRAPHIC_TEXTURE_POOL::SetInstance(SavedTexturePool.Get());
        if (SavedFontPool.IsNull())
            GRAPHIC_FONT_POOL::ReleaseInstance();
        else
            GRAPHIC_FONT_POOL::SetInstance(SavedFontPool.Get());
        // The shared effect and text objects were made during this test, so they are released
        // before the base fixture's TearDown runs.
        GRAPHIC_INTERFACE_SPRITE::ReleaseSharedEffect();
        GRAPHIC_INTERFACE_TEXT::ReleaseSharedObjects();
        // The saved copy is put back before the device states are invalidated, so the next user
        // starts from the former cache.
        GRAPHIC_RENDER_STATE_CACHE::Get() = SavedCache;
        InvalidateCachedDeviceStates();
        GraphicTextureDrawTest::TearDown();
    }

    // Writes an 8 x 8 picture of the texels under the data folder.
    template <typename TEXEL> void WriteDds(const char *name, const TEXEL &texel)
    {
        const COUNTED_REF_TO_<GRAPHIC_DDS_FILE> file = MakeTestDdsFile(8, 8);
        for (INT32 y = 0; y < 8; ++y)
            for (INT32 x = 0; x < 8; ++x)
            {
                const UINT32 color = texel(x, y);
                // Rows lie one after another at four bytes a texel: texel (3, 2) starts at (2 * 8
                // + 3) * 4 = 76.
                UINT8 *bytes = file->GetData() + (y * 8 + x) * 4;
                // The bytes go out lowest first, as blue, green, red, alpha: RED, 0xFFFF0000,
                // becomes 00 00 FF FF.
                bytes[0] = UINT8(color);
                bytes[1] = UINT8(color >> 8);
                bytes[2] = UINT8(color >> 16);
                bytes[3] = UINT8(color >> 24);
            }
        file->SaveTo(Folder.GetPhysicalPath(std::string("data/") + name));
    }

    // The font "display_glyphs" of size 20: 'a' a glyph of the whole picture, a quarter of the
    // screen wide and high.
    static GRAPHIC_FONT_REF MakeFont()
    {
        GRAPHIC_FONT_REF font(new GRAPHIC_FONT());
        font->FontData = new GRAPHIC_FONT_DATA();
        font->FontData->Size = MATH_VECTOR_2(0.5f, 0.25f);
        font->FontData->CharacterPixelHeight = 40;
        // The picture is written as display_glyphs.dds, so loading it must go by the name without
        // this extension.
        font->FontImagePath = "display_glyphs.tga";
        // Tests have to ask for this name with size 20 to find the font.
        font->SetFileDescription(20, PRIMITIVE_TEXT("display_glyphs"), PRIMITIVE_TEXT());
        GRAPHIC_FONT_CHARACTER_DATA data;
        // The glyph covers the full picture, which is opaque white, so the text shows as solid
        // blocks in whatever colour it is given.
        data.TextureCoordinates = GEOMETRIC_RECTANGLE(MATH_VECTOR_2(0.0f, 0.0f), MATH_VECTOR_2(1.0f, 1.0f));
        data.Advance = 32.0f;
        font->FontData->CharacterTable.Insert(new GRAPHIC_FONT_CHARACTER_TABLE::NODE_TYPE(data, UINT16('a')));
        return font;
    }

    // A control of the type placed at the pixel corners under the root, in the interface.
    template <typename CONTROL>
    CONTROL *Add(DISPLAY_USER_INTERFACE &user_interface, DISPLAY_CONTROL *parent, REAL32 x1, REAL32 y1,
                 REAL32 x2, REAL32 y2)
    {
        CONTROL *control = new CONTROL;
        // The table's reference owns the control; the plain pointer returned is good for as long
        // as the interface keeps it.
        user_interface.ControlTable.AppendItem(DISPLAY_CONTROL_REF(control));
        // The root itself is added with a null parent.
        if (parent != nullptr)
            control->SetParentControl(parent);
        control->SetScreenRectangle(MATH_VECTOR_2(x1, y1), MATH_VECTOR_2(x2, y2));
        return control;
    }

    // Clears black, draws the shown interfaces and reads the pixels back.
    std::vector<UINT8> DrawFrame()
    {
        // Black is what the tests take for nothing drawn; the depth is cleared too, so an earlier
        // frame cannot hide this one.
        EXPECT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, BLACK, 1.0f, 0));
        DISPLAY_USER_INTERFACE::RenderShownUserInterfaces();
        return ReadBack();
    }
    // The pixel at the virtual-screen pixel.
    UINT32 At(const std::vector<UINT8> &pixels, REAL32 x, REAL32 y)
    {
        // The position is scaled from 640 by 480 to the back buffer and truncated to a whole
        // pixel.
        return GetPixel(pixels, INT32(x / 640.0f * REAL32(WIDTH)), INT32(y / 480.0f * REAL32(HEIGHT)));
    }
    // How many pixels of the virtual-screen rectangle have the colour.
    INT32 Count(const std::vector<UINT8> &pixels, REAL32 x1, REAL32 y1, REAL32 x2, REAL32 y2, UINT32 color)
    {
        INT32 count = 0;
        // The right and bottom edges are left out, so rectangles that share an edge do not count a
        // pixel twice.
        for (INT32 row = INT32(y1 / 480.0f * REAL32(HEIGHT)); row < INT32(y2 / 480.0f * REAL32(HEIGHT));
             ++row)
            for (INT32 column = INT32(x1 / 640.0f * REAL32(WIDTH));
                 column < INT32(x2 / 640.0f * REAL32(WIDTH)); ++column)
                count += GetPixel(pixels, column, row) == color ? 1 : 0;
        return count;
    }

    PERSISTENT_TEST_FOLDER Folder;
    GRAPHIC_RENDER_STATE_CACHE SavedCache{};
    COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL> SavedTexturePool;
    COUNTED_REF_TO_<GRAPHIC_FONT_POOL> SavedFontPool;
    COUNTED_REF_TO_<GRAPHIC_RENDER_TARGET> Target;
    // A plain pointer to the target that was current before, handed back in TearDown.
    GRAPHIC_RENDER_TARGET *SavedTarget = nullptr;
};
} // namespace

TEST_F(DisplayUserInterfaceDrawTest, AShownInterfaceDrawsItsPanelBarAndTextDimmedOrNot)
{
    DISPLAY_USER_INTERFACE_REF user_interface(new DISPLAY_USER_INTERFACE);
    DISPLAY_CONTROL *root = Add<DISPLAY_CONTROL>(*user_interface, nullptr, 0.0f, 0.0f, 640.0f, 480.0f);
    // The root spans the full virtual screen and is both listed in the interface and named as its
    // root.
    user_interface->RootControl = root;
    DISPLAY_PANEL *panel = Add<DISPLAY_PANEL>(*user_interface, root, 0.0f, 0.0f, 320.0f, 240.0f);
    panel->TextureName = "display_panel";
    DISPLAY_PROGRESS_BAR *bar =
        Add<DISPLAY_PROGRESS_BAR>(*user_interface, root, 320.0f, 240.0f, 640.0f, 480.0f);
    bar->TextureName = "display_bar";
    bar->ProgressCount = 50.0f;
    DISPLAY_TEXT_BOX *text = Add<DISPLAY_TEXT_BOX>(*user_interface, root, 0.0f, 240.0f, 320.0f, 480.0f);
    text->SetFont(PRIMITIVE_TEXT("display_glyphs"), 20);
    text->SetFontColor(RASTER_RGBA_REAL_PIXEL(1.0f, 0.0f, 0.0f, 1.0f));
    FOREIGN_TEXT characters;
    characters.SetFromText(PRIMITIVE_TEXT("a"));
    text->SetText(characters);
    user_interface->CreateInterfaceObjects();
    // An empty message shows that the build found its textures, font and effects.
    EXPECT_EQ(TakePendingErrorMessage(), "");
    // The progress is set after the build, because the build sets 60 of its own, which would fill
    // a bar counting to 50. Now 25 of 50 fills the left half, from 320 to 480.
    bar->SetProgress(25.0f);
    DISPLAY_USER_INTERFACE::AddUserInterface(user_interface.Get());

    // Built without the focus, everything is dimmed by (0.4, 0.4, 0.4).
    std::vector<UINT8> pixels = DrawFrame();
    // 0.4 * 255 = 102 = 0x66 in the channels that were full; the alpha stays at 0xFF.
    const UINT32 dimmed_red = 0xFF660000u;
    const UINT32 dimmed_blue = 0xFF000066u;
    const UINT32 dimmed_white = 0xFF666666u;
    EXPECT_EQ(At(pixels, 160.0f, 60.0f), dimmed_red) << "the panel's upper rows";
    EXPECT_EQ(At(pixels, 160.0f, 180.0f), dimmed_blue) << "the panel's lower rows";
    EXPECT_EQ(At(pixels, 400.0f, 360.0f), dimmed_white) << "the bar's filled half";
    EXPECT_EQ(At(pixels, 560.0f, 360.0f), BLACK) << "the bar's empty half";
    EXPECT_EQ(At(pixels, 480.0f, 120.0f), BLACK) << "outside every control";
    // The text does not turn dark red as the panel does: without the focus its own red is replaced
    // by the grey. Pixels are counted over the box, since where the glyph falls in it is not
    // pinned down.
    EXPECT_EQ(Count(pixels, 0.0f, 240.0f, 320.0f, 480.0f, RED), 0);
    EXPECT_GT(Count(pixels, 0.0f, 240.0f, 320.0f, 480.0f, 0xFF666666u), 0)
        << "the text in the dimming colour";

    // The same built interface is drawn again, so the switch has to take effect without another
    // build.
    user_interface->SetAllUseNonFocusColor(false);
    pixels = DrawFrame();
    EXPECT_EQ(At(pixels, 160.0f, 60.0f), RED);
    EXPECT_EQ(At(pixels, 160.0f, 180.0f), BLUE);
    EXPECT_EQ(At(pixels, 400.0f, 360.0f), WHITE);
    EXPECT_EQ(At(pixels, 560.0f, 360.0f), BLACK);
    EXPECT_GT(Count(pixels, 0.0f, 240.0f, 320.0f, 480.0f, RED), 0) << "the text in its colour";
    EXPECT_EQ(Count(pixels, 0.0f, 240.0f, 320.0f, 480.0f, 0xFF666666u), 0);

    // A hidden interface draws nothing.
    DISPLAY_USER_INTERFACE::RemoveUserInterface(user_interface.Get());
    pixels = DrawFrame();
    EXPECT_EQ(At(pixels, 160.0f, 60.0f), BLACK);
}

TEST_F(DisplayUserInterfaceDrawTest, ACheckBoxShowsItsStatesTextureAndAListItsBlinkingSelection)
{
    DISPLAY_USER_INTERFACE_REF user_interface(new DISPLAY_USER_INTERFACE);
    DISPLAY_CONTROL *root = Add<DISPLAY_CONTROL>(*user_interface, nullptr, 0.0f, 0.0f, 640.0f, 480.0f);
    user_interface->RootControl = root;
    DISPLAY_CHECK_BOX *check_box = Add<DISPLAY_CHECK_BOX>(*user_interface, root, 0.0f, 0.0f, 320.0f, 240.0f);
    // The two pictures differ at the sampled point, red for the unchecked state and white for the
    // checked one, so one pixel tells which is drawn.
    check_box->Texture = GRAPHIC_2D_TEXTURE::CreateFromDdsFile(PRIMITIVE_TEXT("display_panel")).Get();
    check_box->SelectedTexture = GRAPHIC_2D_TEXTURE::CreateFromDdsFile(PRIMITIVE_TEXT("display_bar")).Get();
    DISPLAY_LIST_BOX *list = Add<DISPLAY_LIST_BOX>(*user_interface, root, 320.0f, 0.0f, 640.0f, 480.0f);
    list->FontName = "display_glyphs";
    list->FontSize = 20;
    list->ItemSpacing = 200;
    // The items are white, and the test sets no colour for the selection: the red expected below
    // is the list box's own.
    list->FontColor = RASTER_RGBA_REAL_PIXEL(1.0f, 1.0f, 1.0f, 1.0f);
    list->ItemTable.SetItemCount(2);
    // Both items show the same glyph, so nothing but the colour tells the selected one apart.
    for (INT32 index = 0; index < 2; ++index)
        list->ItemTable[index].LiteralText.SetFromText(PRIMITIVE_TEXT("a"));
    user_interface->CreateInterfaceObjects();
    EXPECT_EQ(TakePendingErrorMessage(), "");
    // Without the dimming the pixels can be compared with the full colours.
    user_interface->SetAllUseNonFocusColor(false);
    list->SetSelectionIndex(0);
    DISPLAY_USER_INTERFACE::AddUserInterface(user_interface.Get());

    // Pixels of the list's half whose red lies strictly between black and full, without green or
    // blue: the selection part way through its blink.
    const auto count_part_red = [this](const std::vector<UINT8> &pixels)
    {
        INT32 count = 0;
        for (INT32 row = 0; row < HEIGHT; ++row)
            for (INT32 column = WIDTH / 2; column < WIDTH; ++column)
            {
                const UINT32 color = GetPixel(pixels, column, row);
                const UINT32 red = (color >> 16) & 0xFFu;
                count += (color & 0xFFFFu) == 0 && red > 0x40u && red < 0xF0u ? 1 : 0;
            }
        return count;
    };

    std::vector<UINT8> pixels = DrawFrame();
    EXPECT_EQ(At(pixels, 160.0f, 60.0f), RED) << "unchecked: the first texture's upper rows";
    EXPECT_GT(Count(pixels, 320.0f, 0.0f, 640.0f, 480.0f, RED), 0) << "the selection in its colour";
    EXPECT_GT(Count(pixels, 320.0f, 0.0f, 640.0f, 480.0f, WHITE), 0) << "the other item in the font colour";
    // Before the blink is advanced, the selection is in its full colour and no pixel is part way.
    EXPECT_EQ(count_part_red(pixels), 0);

    check_box->Toggle();
    // The blink moves when it is told to, by the time given, so the picture does not depend on how
    // long the test takes.
    list->AdvanceSelectionBlink(0.4f);
    pixels = DrawFrame();
    EXPECT_EQ(At(pixels, 160.0f, 60.0f), WHITE) << "checked: the checked texture";
    // The selection has left full red as a whole, while the other item below keeps its white.
    EXPECT_EQ(Count(pixels, 320.0f, 0.0f, 640.0f, 480.0f, RED), 0);
    EXPECT_GT(count_part_red(pixels), 0) << "half way through the blink";
    EXPECT_GT(Count(pixels, 320.0f, 0.0f, 640.0f, 480.0f, WHITE), 0);
}
