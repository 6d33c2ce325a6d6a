#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/VARIABLE/variable_rectangle.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_sprite.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/TEST/graphic_test_project_effect.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/TEST/graphic_test_render_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_texture_draw.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace
{
constexpr UINT32 BACKGROUND = 0xFF202020u;
constexpr UINT32 RED = 0xFFFF0000u;
constexpr UINT32 GREEN = 0xFF00FF00u;
constexpr UINT32 BLUE = 0xFF0000FFu;
constexpr UINT32 WHITE = 0xFFFFFFFFu;

// An 8 x 8 picture made on the device: its quarters red (top left), green (top right), blue
// (bottom left) and white, each with the alpha given.
class QUARTERS_TEXTURE : public GRAPHIC_TEXTURE
{
public:
    QUARTERS_TEXTURE(HOST_DEVICE &device, UINT32 alpha) : Device(device)
    {
        std::vector<UINT32> texels(64);
        for (INT32 y = 0; y < 8; ++y)
            for (INT32 x = 0; x < 8; ++x)
            {
                const UINT32 color = y < 4 ? (x < 4 ? RED : GREEN) : (x < 4 ? BLUE : WHITE);
                texels[size_t(y * 8 + x)] = (color & 0x00FFFFFFu) | alpha << 24;
            }
        if (device.CreateTexture(8, 8, 1, HOST_USAGE_MANAGED, HOST_FORMAT_A8R8G8B8, Handle))
            device.FillTextureLevel(Handle, 0, 0, texels.data(), UINT32(texels.size() * 4));
    }
    ~QUARTERS_TEXTURE() override { Device.ReleaseTexture(Handle); }
    HOST_TEXTURE_HANDLE GetDeviceTexture() const override { return Handle; }

    HOST_DEVICE &Device;
    HOST_TEXTURE_HANDLE Handle = 0;
};

// The project's sprite effect as the data tool installs it, mounted by name; the render-state
// cache forgotten for the test and put back after it, and the shared effect made afresh.
class GraphicInterfaceSpriteDrawTest : public GraphicTextureDrawTest
{
protected:
    void SetUp() override
    {
        GraphicTextureDrawTest::SetUp();
        if (HasFatalFailure())
            return;
        SavedCache = GRAPHIC_RENDER_STATE_CACHE::Get();
        ForgetRenderStatesForTest();
        InvalidateCachedDeviceStates();
        const std::string effect = ReadProjectEffect(GRAPHIC_INTERFACE_SPRITE::EFFECT_FILE_NAME);
        ASSERT_FALSE(effect.empty());
        std::ofstream(Folder.Get(GRAPHIC_INTERFACE_SPRITE::EFFECT_FILE_NAME), std::ios::binary) << effect;
        PERSISTENT_SYSTEM::GetInstance().MountInputDirectory("", Folder.GetPhysicalPath(), false, true, false,
                                                             true, false);
        GRAPHIC_INTERFACE_SPRITE::ReleaseSharedEffect();
        Rectangle.Value = GEOMETRIC_RECTANGLE(MATH_VECTOR_2(0.25f, 0.25f), MATH_VECTOR_2(0.75f, 0.75f));
    }
    void TearDown() override
    {
        GRAPHIC_INTERFACE_SPRITE::ReleaseSharedEffect();
        GRAPHIC_RENDER_STATE_CACHE::Get() = SavedCache;
        InvalidateCachedDeviceStates();
        GraphicTextureDrawTest::TearDown();
    }

    // A sprite of the texture over the rectangle, its settings made by the caller first.
    template <typename SETTINGS>
    COUNTED_REF_TO_<GRAPHIC_INTERFACE_SPRITE> MakeSprite(GRAPHIC_TEXTURE &texture, const SETTINGS &settings)
    {
        COUNTED_REF_TO_<GRAPHIC_INTERFACE_SPRITE> sprite(new GRAPHIC_INTERFACE_SPRITE());
        settings(*sprite);
        sprite->Initialize(texture, Rectangle, nullptr);
        EXPECT_EQ(TakePendingErrorMessage(), "");
        return sprite;
    }

    // Clears to the background, draws the sprite and reads the pixels back.
    std::vector<UINT8> DrawFrame(GRAPHIC_INTERFACE_SPRITE &sprite)
    {
        EXPECT_TRUE(Device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z, BACKGROUND, 1.0f, 0));
        sprite.Render();
        return ReadBack();
    }

    // The pixel at a fraction of the sprite's rectangle, from its bottom left corner.
    UINT32 GetSpritePixel(const std::vector<UINT8> &pixels, REAL32 x, REAL32 y)
    {
        const REAL32 screen_x =
            Rectangle.Value.Minimum.X + x * (Rectangle.Value.Maximum.X - Rectangle.Value.Minimum.X);
        const REAL32 screen_y =
            Rectangle.Value.Minimum.Y + y * (Rectangle.Value.Maximum.Y - Rectangle.Value.Minimum.Y);
        return GetPixel(pixels, INT32(screen_x * WIDTH), INT32((1.0f - screen_y) * HEIGHT));
    }

    // The colours at the centres of the rectangle's quarters: top left, top right, bottom left,
    // bottom right.
    std::vector<UINT32> GetQuarters(const std::vector<UINT8> &pixels)
    {
        return {GetSpritePixel(pixels, 0.25f, 0.75f), GetSpritePixel(pixels, 0.75f, 0.75f),
                GetSpritePixel(pixels, 0.25f, 0.25f), GetSpritePixel(pixels, 0.75f, 0.25f)};
    }

    PERSISTENT_TEST_FOLDER Folder;
    GRAPHIC_RENDER_STATE_CACHE SavedCache{};
    VARIABLE_RECTANGLE Rectangle;
};
} // namespace

TEST_F(GraphicInterfaceSpriteDrawTest, TheSpriteFillsItsRectangleWithThePictureUprightOrTurned)
{
    COUNTED_REF_TO_<QUARTERS_TEXTURE> picture(new QUARTERS_TEXTURE(*Device, 255));
    COUNTED_REF_TO_<GRAPHIC_INTERFACE_SPRITE> upright =
        MakeSprite(*picture, [](GRAPHIC_INTERFACE_SPRITE &) {});
    ASSERT_TRUE(GRAPHIC_INTERFACE_SPRITE::GetSharedEffect()->IsCompiled());
    std::vector<UINT8> pixels = DrawFrame(*upright);
    EXPECT_EQ(GetQuarters(pixels), (std::vector<UINT32>{RED, GREEN, BLUE, WHITE}));
    EXPECT_EQ(GetPixel(pixels, 2, 2), BACKGROUND);
    EXPECT_EQ(GetPixel(pixels, WIDTH - 3, HEIGHT - 3), BACKGROUND);

    // The rectangle field places the quad at every draw.
    Rectangle.Value = GEOMETRIC_RECTANGLE(MATH_VECTOR_2(0.0f, 0.0f), MATH_VECTOR_2(0.5f, 0.5f));
    pixels = DrawFrame(*upright);
    EXPECT_EQ(GetQuarters(pixels), (std::vector<UINT32>{RED, GREEN, BLUE, WHITE}));
    EXPECT_EQ(GetPixel(pixels, WIDTH - 3, 2), BACKGROUND);
    Rectangle.Value = GEOMETRIC_RECTANGLE(MATH_VECTOR_2(0.25f, 0.25f), MATH_VECTOR_2(0.75f, 0.75f));

    // A quarter turn clockwise; the second sprite compiles nothing of its own.
    COUNTED_REF_TO_<GRAPHIC_INTERFACE_SPRITE> vertical =
        MakeSprite(*picture, [](GRAPHIC_INTERFACE_SPRITE &sprite) { sprite.ItIsVertical = true; });
    EXPECT_EQ(static_cast<GRAPHIC_FX_SHADER &>(*vertical->Mesh->Shader).Effect->GetHostEffect(),
              GRAPHIC_INTERFACE_SPRITE::GetSharedEffect()->GetHostEffect());
    EXPECT_EQ(GetQuarters(DrawFrame(*vertical)), (std::vector<UINT32>{BLUE, RED, WHITE, GREEN}));
}

TEST_F(GraphicInterfaceSpriteDrawTest, TilingRepeatsThePictureAndNoBlendingCoversTheBackground)
{
    COUNTED_REF_TO_<QUARTERS_TEXTURE> picture(new QUARTERS_TEXTURE(*Device, 255));
    COUNTED_REF_TO_<GRAPHIC_INTERFACE_SPRITE> tiled =
        MakeSprite(*picture,
                   [](GRAPHIC_INTERFACE_SPRITE &sprite)
                   {
                       sprite.TextureTiling = MATH_VECTOR_2(2.0f, 1.0f);
                       sprite.SetBitmapPositioningType(GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING_Tiled);
                   });
    std::vector<UINT8> pixels = DrawFrame(*tiled);
    const REAL32 columns[4] = {0.125f, 0.375f, 0.625f, 0.875f};
    const UINT32 top[4] = {RED, GREEN, RED, GREEN};
    const UINT32 bottom[4] = {BLUE, WHITE, BLUE, WHITE};
    for (INT32 column = 0; column < 4; ++column)
    {
        EXPECT_EQ(GetSpritePixel(pixels, columns[column], 0.75f), top[column]) << column;
        EXPECT_EQ(GetSpritePixel(pixels, columns[column], 0.25f), bottom[column]) << column;
    }

    // A transparent picture shows the background through a blending sprite and covers it
    // without blending.
    COUNTED_REF_TO_<QUARTERS_TEXTURE> clear(new QUARTERS_TEXTURE(*Device, 0));
    COUNTED_REF_TO_<GRAPHIC_INTERFACE_SPRITE> blending =
        MakeSprite(*clear, [](GRAPHIC_INTERFACE_SPRITE &) {});
    EXPECT_EQ(GetQuarters(DrawFrame(*blending)),
              (std::vector<UINT32>{BACKGROUND, BACKGROUND, BACKGROUND, BACKGROUND}));
    COUNTED_REF_TO_<GRAPHIC_INTERFACE_SPRITE> opaque =
        MakeSprite(*clear, [](GRAPHIC_INTERFACE_SPRITE &sprite)
                   { sprite.SourceBlendFunction = GRAPHIC_BLEND_FUNCTION(-1); });
    EXPECT_EQ(GetQuarters(DrawFrame(*opaque)),
              (std::vector<UINT32>{RED & 0x00FFFFFFu, GREEN & 0x00FFFFFFu, BLUE & 0x00FFFFFFu,
                                   WHITE & 0x00FFFFFFu}));
}
