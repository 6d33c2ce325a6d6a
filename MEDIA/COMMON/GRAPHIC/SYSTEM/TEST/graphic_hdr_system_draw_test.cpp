#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/TEST/graphic_test_dynamic_light.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_dx9_lighting_calculator.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_depthmap_shadow_to_texture_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_render_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_quad_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_surface_pool.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/TEST/graphic_test_project_effect.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gpu_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/TEST/graphic_test_render_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_hdr_system.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_texture_draw.h"

#include <algorithm>
#include <cmath>

namespace
{
// The bright square the scene draws over the clear colour; none when its side is 0.
INT32 SquareX = 0, SquareY = 0, SquareSide = 0;

// The static-geometry step of the view: the square cleared white.
void DrawSquare(INT32)
{
    if (SquareSide == 0 || !GRAPHIC_SYSTEM::PushViewport(SquareX, SquareY, SquareSide, SquareSide))
        return;
    GRAPHIC_SYSTEM::GetDevice()->Clear(HOST_CLEAR_TARGET, 0xFFFFFFFFu, 1.0f, 0);
    GRAPHIC_SYSTEM::PopViewport();
}

// The clear colour of a grey byte.
RASTER_RGBA_REAL_PIXEL MakeGrey(INT32 byte)
{
    const REAL32 value = (REAL32(byte) + 0.5f) / 255.0f;
    return RASTER_RGBA_REAL_PIXEL(value, value, value, 1.0f);
}

// The red, green or blue byte of a pixel.
INT32 GetChannel(UINT32 pixel, INT32 shift)
{
    return INT32((pixel >> shift) & 0xFF);
}

// The byte the final pass gives a grey of the byte seen by an eye of the luminance, without
// glow.
double GetToneMappedByte(INT32 byte, double eye_luminance)
{
    const double scaled = byte / 255.0 * 0.2 / eye_luminance;
    return 255.0 * scaled / (1.0 + scaled);
}
} // namespace

// The GL device with the HDR effect mounted by name, the main target of the device's size, the
// frame's hooks down to the HDR steps and the square, and no HDR system; everything put back
// after.
class GraphicHdrSystemDrawTest : public GraphicTextureDrawTest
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
        for (const char *name :
             {GRAPHIC_HDR_SYSTEM::EFFECT_FILE_NAME, GRAPHIC_RENDER_FOG_PASS::EFFECT_FILE_NAME,
              GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS::EFFECT_FILE_NAME})
        {
            const std::string effect = ReadProjectEffect(name);
            ASSERT_FALSE(effect.empty()) << name;
            Folder.WriteFile(std::string("data/") + name, effect);
        }
        PERSISTENT_SYSTEM::GetInstance().MountInputDirectory("", Folder.GetPhysicalPath("data\\"), false,
                                                             true, false, true, false);
        ItStartsTheMainTarget = !GRAPHIC_SYSTEM::HasMainTarget();
        if (ItStartsTheMainTarget)
            GRAPHIC_SYSTEM::StartMainTarget();
        GRAPHIC_RENDER_TARGET &main_target = *GRAPHIC_SYSTEM::GetRenderTarget(0);
        // A main target kept from earlier tests may hold nodes and passes of a frame never drawn
        // (a light refreshed outside a frame puts its lighting pass there): the frames start clean.
        main_target.ClearFrame();
        SavedViewport = {main_target.ViewportXPixelCount.GetValue(),
                         main_target.ViewportYPixelCount.GetValue()};
        main_target.SetViewport(0, 0, WIDTH, HEIGHT);
        GRAPHIC_SYSTEM::SetViewportStackEntry(WIDTH, HEIGHT);
        FormerStep = GRAPHIC_SYSTEM::GetMainFrameClock()->TimeStep;
        FormerTime = GRAPHIC_SYSTEM::GetMainFrameClock()->Time;
        SavedClearColor = GRAPHIC_SYSTEM::ClearColor;
        SavedUseHdr = GRAPHIC_SYSTEM::UseHDR;
        SavedGlowTreshold = GRAPHIC_HDR_SYSTEM::GlowTreshold;
        SavedFullGlow = GRAPHIC_HDR_SYSTEM::FullGlow;
        if (GRAPHIC_HDR_SYSTEM::HasInstance())
            SavedSystem = GRAPHIC_HDR_SYSTEM::GetInstance();
        GRAPHIC_HDR_SYSTEM::SetInstance(nullptr);
        SavedHooks = GRAPHIC_SCREEN::SetFrameHooks({});
        GRAPHIC_HDR_SYSTEM::ConnectToScreen();
        GRAPHIC_FRAME_HOOKS hooks = GRAPHIC_SCREEN::GetFrameHooks();
        hooks.DrawStaticGeometry = &DrawSquare;
        GRAPHIC_SCREEN::SetFrameHooks(hooks);
        SquareSide = 0;
    }
    void TearDown() override
    {
        GRAPHIC_HDR_SYSTEM::SetInstance(SavedSystem.Get());
        SavedSystem.Reset();
        GRAPHIC_SCREEN::SetFrameHooks(SavedHooks);
        GRAPHIC_SYSTEM::UseHDR = SavedUseHdr;
        GRAPHIC_HDR_SYSTEM::GlowTreshold = SavedGlowTreshold;
        GRAPHIC_HDR_SYSTEM::FullGlow = SavedFullGlow;
        GRAPHIC_SYSTEM::ClearColor = SavedClearColor;
        if (GRAPHIC_SYSTEM::HasMainTarget())
        {
            GRAPHIC_SYSTEM::GetMainFrameClock()->TimeStep = FormerStep;
            GRAPHIC_SYSTEM::GetMainFrameClock()->Time = FormerTime;
            GRAPHIC_SYSTEM::GetRenderTarget(0)->SetViewport(0, 0, SavedViewport.first, SavedViewport.second);
        }
        if (ItStartsTheMainTarget)
            GRAPHIC_SYSTEM::Shutdown();
        GRAPHIC_RENDER_STATE_CACHE::Get() = SavedCache;
        InvalidateCachedDeviceStates();
        GraphicTextureDrawTest::TearDown();
    }

    // Draws one frame of the clear colour and the square, the frame time as given, and reads
    // the back buffer.
    std::vector<UINT8> DrawFrame(REAL32 frame_time)
    {
        GRAPHIC_SYSTEM::GetMainFrameClock()->TimeStep = PRIMITIVE_TIME(frame_time);
        COUNTED_REF_TO_<GRAPHIC_SCREEN> screen(new GRAPHIC_SCREEN);
        screen->RenderScene();
        // The frame keeps the device lock until its present.
        Device->Leave();
        return ReadBack();
    }

    GRAPHIC_RENDER_STATE_CACHE SavedCache;
    PERSISTENT_TEST_FOLDER Folder;
    bool ItStartsTheMainTarget = false;
    std::pair<INT32, INT32> SavedViewport;
    PRIMITIVE_TIME FormerStep;
    PRIMITIVE_TIME FormerTime;
    RASTER_RGBA_REAL_PIXEL SavedClearColor;
    bool SavedUseHdr = false;
    REAL32 SavedGlowTreshold = 0.0f;
    REAL32 SavedFullGlow = 0.0f;
    GRAPHIC_HDR_SYSTEM_REF SavedSystem;
    GRAPHIC_FRAME_HOOKS SavedHooks = {};
};

TEST_F(GraphicHdrSystemDrawTest, FlatMidGreyComesOutUniformAndToneMappedForTheEye)
{
    constexpr INT32 GREY = 128;
    struct CASE
    {
        const char *Name;
        REAL32 FrameTime;
        // The eye's luminance the frame ends with.
        double EyeLuminance;
    };
    // Without time the eye keeps the 1.0 it was loaded with; after a long time it has adapted
    // to the scene's luminance, the grey itself.
    const CASE cases[] = {{"no time", 0.0f, 1.0}, {"a long time", 100.0f, (GREY + 0.5) / 255.0}};
    GRAPHIC_SYSTEM::UseHDR = true;
    GRAPHIC_SYSTEM::ClearColor = MakeGrey(GREY);
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        GRAPHIC_HDR_SYSTEM::SetInstance(nullptr);
        const std::vector<UINT8> pixels = DrawFrame(test_case.FrameTime);
        ASSERT_TRUE(GRAPHIC_HDR_SYSTEM::HasInstance());
        const double expected = GetToneMappedByte(GREY, test_case.EyeLuminance);
        INT32 lowest = 255, highest = 0;
        for (INT32 row = 0; row < HEIGHT; ++row)
            for (INT32 x = 0; x < WIDTH; ++x)
                for (INT32 shift : {0, 8, 16})
                {
                    const INT32 channel = GetChannel(GetPixel(pixels, x, row), shift);
                    lowest = std::min(lowest, channel);
                    highest = std::max(highest, channel);
                }
        EXPECT_LE(highest - lowest, 1);
        EXPECT_NEAR(lowest, expected, 3.0);
        EXPECT_NEAR(highest, expected, 3.0);
    }
}

TEST_F(GraphicHdrSystemDrawTest, ABrightSquareLeavesGlowAroundItAboveTheBackground)
{
    constexpr INT32 BACKGROUND = 5;
    // A white of the clear colour is the brightest the fixture draws: the glow starts below it.
    GRAPHIC_HDR_SYSTEM::GlowTreshold = 0.5f;
    GRAPHIC_HDR_SYSTEM::FullGlow = 1.5f;
    GRAPHIC_SYSTEM::UseHDR = true;
    GRAPHIC_SYSTEM::ClearColor = MakeGrey(BACKGROUND);
    SquareX = 28;
    SquareY = 20;
    SquareSide = 8;
    const std::vector<UINT8> pixels = DrawFrame(100.0f);
    // A flat frame of the background alone, for comparison.
    SquareSide = 0;
    GRAPHIC_HDR_SYSTEM::SetInstance(nullptr);
    const std::vector<UINT8> flat = DrawFrame(100.0f);

    const INT32 background = GetChannel(GetPixel(flat, 0, 0), 8);
    const INT32 square = GetChannel(GetPixel(pixels, 31, 23), 8);
    const INT32 left = GetChannel(GetPixel(pixels, 24, 23), 8);
    const INT32 above = GetChannel(GetPixel(pixels, 31, 16), 8);
    const INT32 corner = GetChannel(GetPixel(pixels, 0, 0), 8);
    EXPECT_GT(square, left);
    EXPECT_GT(left, background + 10) << "glow left of the square";
    EXPECT_GT(above, background + 10) << "glow above the square";
    EXPECT_GT(left, corner) << "the glow fades away from the square";
    EXPECT_GE(corner, background - 1);
}

TEST_F(GraphicHdrSystemDrawTest, AFrameWithoutHdrIsDrawnAsBeforeAndMakesNoSystem)
{
    constexpr INT32 GREY = 90;
    GRAPHIC_SYSTEM::UseHDR = false;
    GRAPHIC_SYSTEM::ClearColor = MakeGrey(GREY);
    SquareX = 8;
    SquareY = 8;
    SquareSide = 4;
    const std::vector<UINT8> pixels = DrawFrame(100.0f);
    EXPECT_FALSE(GRAPHIC_HDR_SYSTEM::HasInstance());
    EXPECT_EQ(GetPixel(pixels, 9, 9) & 0xFFFFFFu, 0xFFFFFFu);
    const UINT32 grey = UINT32(GREY) * 0x010101u;
    for (INT32 row = 0; row < HEIGHT; ++row)
        for (INT32 x = 0; x < WIDTH; ++x)
        {
            if (x < 8 || x >= 12 || row < 8 || row >= 12)
            {
                ASSERT_EQ(GetPixel(pixels, x, row) & 0xFFFFFFu, grey) << x << " " << row;
            }
        }
}

namespace
{
// A dynamic-light shader that paints the mesh red, counting its draws.
class RED_LIT_SHADER : public GRAPHIC_RENDERSTATE_SHADER
{
public:
    explicit RED_LIT_SHADER(HOST_PROGRAM_HANDLE program) : Program(program) {}
    void Render(GRAPHIC_MESH &mesh) override
    {
        HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
        GRAPHIC_GPU_SHADER::SetTransforms();
        device->SetProgram(Program);
        device->SetRenderState(HOST_RENDER_STATE_Z_ENABLE, 0);
        device->SetRenderState(HOST_RENDER_STATE_ALPHA_BLEND_ENABLE, 0);
        InvalidateCachedDeviceStates();
        GRAPHIC_RENDER_STATE_CACHE::Get().ZEnable = -1;
        GRAPHIC_RENDER_STATE_CACHE::Get().AlphaBlending = -1;
        mesh.DrawPrimitives();
        ++DrawCount;
    }

    HOST_PROGRAM_HANDLE Program;
    INT32 DrawCount = 0;
};

// The light and the lit node the visibility step of the view brings, when set.
GRAPHIC_DYNAMIC_LIGHT *SceneLight = nullptr;
GRAPHIC_RENDER_NODE *SceneNode = nullptr;

// The visibility step of the view: the light joins the frame's lights and the node the view.
void FindLitNode(INT32)
{
    if (SceneLight != nullptr)
        GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::GetInstance()->AddLight(SceneLight);
    if (SceneNode != nullptr)
        GRAPHIC_SYSTEM::GetCurrentRenderTarget()->AddRenderNode(*SceneNode);
}

// The frame's lighting update: the lights of the frame before go.
void ClearLights()
{
    GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::GetInstance()->ClearDynamicLights();
}
} // namespace

// A quad in the middle of the view, lit by a light at (0, 0, 10) aiming at it: with HDR its lit
// drawing waits for the composition and lands on the back buffer over the tone-mapped grey;
// without HDR the view draws it as it always did. Either way once a frame.
TEST_F(GraphicHdrSystemDrawTest, TheFramesLitNodesAreDrawnOnceOverTheComposedPicture)
{
    GRAPHIC_RENDER_SURFACE_POOL_REF saved_pool;
    if (GRAPHIC_RENDER_SURFACE_POOL::HasInstance())
        saved_pool = GRAPHIC_RENDER_SURFACE_POOL::GetInstance();
    GRAPHIC_RENDER_SURFACE_POOL::SetInstance(new GRAPHIC_RENDER_SURFACE_POOL);
    GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR_REF calculator(new GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR);
    GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR_REF saved_calculator =
        GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::SetInstance(calculator.Get());
    HOST_DECLARATION_HANDLE declaration = 0;
    HOST_PROGRAM_HANDLE red = 0;
    ASSERT_TRUE(Device->CreateVertexDeclaration(GRAPHIC_TEST_POSITION_ELEMENTS, 1, declaration));
    ASSERT_TRUE(Device->CreateProgram("red.fx", nullptr,
                                      "void main() { FragmentColor = vec4(1.0, 0.0, 0.0, 1.0); }\n", red))
        << Device->GetErrorText();

    GRAPHIC_DYNAMIC_LIGHT_REF light = MakeTestDynamicLight();
    ASSERT_NE(light->GetCamera(), nullptr);
    COUNTED_REF_TO_<GRAPHIC_TEST_QUAD_MESH> mesh(
        new GRAPHIC_TEST_QUAD_MESH(declaration, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f, false, true));
    // The view's own pass draws nothing of the quad: only its lighting shows.
    mesh->Shader = new GRAPHIC_SHADER;
    RED_LIT_SHADER *lit_shader = new RED_LIT_SHADER(red);
    mesh->DynamicShadowLightShader = lit_shader;
    COUNTED_REF_TO_<TEST_RENDER_NODE> node(new TEST_RENDER_NODE(mesh.Get()));
    GRAPHIC_FRAME_HOOKS hooks = GRAPHIC_SCREEN::GetFrameHooks();
    hooks.FindVisibleObjects = &FindLitNode;
    hooks.UpdateLighting = &ClearLights;
    GRAPHIC_SCREEN::SetFrameHooks(hooks);
    SceneNode = node.Get();

    constexpr INT32 GREY = 100;
    GRAPHIC_SYSTEM::ClearColor = MakeGrey(GREY);
    struct CASE
    {
        const char *Name;
        bool ItUsesHdr;
        bool ItIsLit;
    };
    const CASE cases[] = {{"HDR, lit", true, true},
                          {"HDR, unlit", true, false},
                          {"no HDR, lit", false, true},
                          {"no HDR, unlit", false, false}};
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        GRAPHIC_SYSTEM::UseHDR = test_case.ItUsesHdr;
        SceneLight = test_case.ItIsLit ? light.Get() : nullptr;
        lit_shader->DrawCount = 0;
        GRAPHIC_HDR_SYSTEM::SetInstance(nullptr);
        const std::vector<UINT8> pixels = DrawFrame(0.0f);
        EXPECT_EQ(lit_shader->DrawCount, test_case.ItIsLit ? 1 : 0);
        const UINT32 middle = GetPixel(pixels, WIDTH / 2, HEIGHT / 2) & 0xFFFFFFu;
        const UINT32 corner = GetPixel(pixels, 1, 1) & 0xFFFFFFu;
        EXPECT_EQ(middle, test_case.ItIsLit ? 0xFF0000u : corner) << std::hex << middle;
        if (!test_case.ItUsesHdr)
        {
            EXPECT_EQ(corner, UINT32(GREY) * 0x010101u) << "the frame without HDR as it was";
        }
        if (test_case.ItUsesHdr)
        {
            EXPECT_EQ(GRAPHIC_HDR_SYSTEM::GetInstance()->SceneTarget->OpaqueNodeTable.GetNodeCount(), 0)
                << "the scene target let its lit nodes go";
            EXPECT_EQ(calculator->GetDynamicLightingPass()->GetLitNodeCollector(), nullptr);
        }
    }
    SceneLight = nullptr;
    SceneNode = nullptr;
    GRAPHIC_HDR_SYSTEM::SetInstance(nullptr);
    light->ReleaseShadowResources();
    Device->ReleaseProgram(red);
    Device->ReleaseVertexDeclaration(declaration);
    GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::SetInstance(saved_calculator.Get());
    GRAPHIC_RENDER_SURFACE_POOL::SetInstance(saved_pool.Get());
}
