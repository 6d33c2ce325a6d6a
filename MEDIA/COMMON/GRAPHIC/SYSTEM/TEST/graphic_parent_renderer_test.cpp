#include "HOST/DEVICE/host_recording_device.h"
#include "HOST/TEST/host_test_video.h"
#include "HOST/WINDOW/host_window.h"
#include "KERNEL/COMMON/DEBUG/debug_retained_renderer.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gpu_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_information.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/TEST/graphic_screen_test.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_simple_draw.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
HOST_RECORDING_DEVICE *RecordingDevice = nullptr;

HOST_DEVICE *MakeRecordingDevice(HOST_WINDOW *, const HOST_PRESENTATION &presentation, std::string &)
{
    RecordingDevice = new HOST_RECORDING_DEVICE(presentation);
    return RecordingDevice;
}

// The renderer the configuration of a recording device made, on a 640 x 480 main target.
class GRAPHIC_PARENT_RENDERER_TEST : public GRAPHIC_SCREEN_TEST
{
protected:
    void SetUp() override
    {
        GRAPHIC_SCREEN_TEST::SetUp();
        GRAPHIC_PARENT_RENDERER::RemoveInstance();
        SavedFactory = GRAPHIC_SYSTEM::SetDeviceFactory(&MakeRecordingDevice);
        Screen = new GRAPHIC_SCREEN;
        Screen->CreateDevice();
        Renderer = GRAPHIC_PARENT_RENDERER::GetInstance();
        Target = GRAPHIC_SYSTEM::GetCurrentRenderTarget();
        SavedTarget = {Target->ViewportXPixelIndex.GetValue(), Target->ViewportYPixelIndex.GetValue(),
                       Target->ViewportXPixelCount.GetValue(), Target->ViewportYPixelCount.GetValue()};
        Target->SetViewport(0, 0, 640, 480);
        RecordingDevice->ClearLines();
    }
    void TearDown() override
    {
        Target->SetViewport(SavedTarget.ViewportX, SavedTarget.ViewportY, SavedTarget.ViewportWidth,
                            SavedTarget.ViewportHeight);
        Renderer.Reset();
        GRAPHIC_SYSTEM::SetDevice(nullptr);
        RecordingDevice = nullptr;
        GRAPHIC_SYSTEM::SetDeviceFactory(SavedFactory);
        Screen.Reset();
        GRAPHIC_SCREEN_TEST::TearDown();
    }
    // The device's lines since the last call.
    static std::vector<std::string> TakeLines()
    {
        std::vector<std::string> lines = RecordingDevice->GetLineArray();
        RecordingDevice->ClearLines();
        return lines;
    }
    // The draw lines since the last call.
    static std::vector<std::string> TakeDrawLines()
    {
        std::vector<std::string> draws;
        for (const std::string &line : TakeLines())
            if (line.rfind("Draw", 0) == 0)
                draws.push_back(line);
        return draws;
    }

    COUNTED_REF_TO_<GRAPHIC_SCREEN> Screen;
    COUNTED_REF_TO_<GRAPHIC_PARENT_RENDERER> Renderer;
    GRAPHIC_RENDER_TARGET *Target = nullptr;
    struct
    {
        INT32 ViewportX, ViewportY, ViewportWidth, ViewportHeight;
    } SavedTarget = {};
    GRAPHIC_DEVICE_FACTORY SavedFactory = nullptr;
};
} // namespace

TEST_F(GRAPHIC_PARENT_RENDERER_TEST, TheConfigurationMakesTheRendererAndColoursBecomeTheTextureFactor)
{
    ASSERT_FALSE(Renderer.IsNull());
    EXPECT_EQ(DEBUG_MAIN_RENDERER::GetMainRenderer(), Renderer.Get());
    EXPECT_EQ(std::vector<REAL32>(Renderer->GetColor(), Renderer->GetColor() + 4),
              (std::vector<REAL32>{1.0f, 1.0f, 1.0f, 1.0f}));
    const struct
    {
        REAL32 Red, Green, Blue, Alpha;
        const char *Expected;
    } cases[] = {{1.0f, 0.0f, 0.0f, 0.5f, "SetRenderState 60 2147418112"},    // 0x7FFF0000
                 {0.999f, 0.5f, 0.25f, 1.0f, "SetRenderState 60 4294868799"}, // 0xFFFE7F3F, truncated
                 {0.0f, 0.0f, 0.0f, 0.0f, "SetRenderState 60 0"}};
    for (const auto &test_case : cases)
    {
        Renderer->SetColor(test_case.Red, test_case.Green, test_case.Blue, test_case.Alpha);
        EXPECT_EQ(TakeLines(), std::vector<std::string>{test_case.Expected}) << test_case.Expected;
    }
}

TEST_F(GRAPHIC_PARENT_RENDERER_TEST, PrimitivesDrawTheirCountsOfLinesAndTriangles)
{
    const MATH_VECTOR_3 points[4] = {MATH_VECTOR_3(0.0f, 0.0f, 0.0f), MATH_VECTOR_3(1.0f, 0.0f, 0.0f),
                                     MATH_VECTOR_3(1.0f, 1.0f, 0.0f), MATH_VECTOR_3(0.0f, 1.0f, 0.0f)};
    const INT32 indices[7] = {0, 1, 2, 0, 2, 3, 1};
    Renderer->DrawLineStrip(points, 4);
    EXPECT_EQ(TakeDrawLines(), std::vector<std::string>{"DrawPrimitiveUser 3 3 12"});
    Renderer->DrawLineStrip(points, 1);
    Renderer->DrawLineStrip(points, 0);
    EXPECT_TRUE(TakeDrawLines().empty()) << "one point or none draws no line";
    Renderer->DrawIndexedLines(indices, 7, points, 4);
    EXPECT_EQ(TakeDrawLines(), std::vector<std::string>{"DrawIndexedPrimitiveUser 2 0 4 3 102 12"});
    Renderer->DrawIndexedTriangles(indices, 7, points, 4);
    EXPECT_EQ(TakeDrawLines(), std::vector<std::string>{"DrawIndexedPrimitiveUser 4 0 4 2 102 12"});
    Renderer->DrawIndexedLines(indices, 1, points, 4);
    Renderer->DrawIndexedTriangles(indices, 2, points, 4);
    EXPECT_TRUE(TakeDrawLines().empty());
    // The empty slots draw and send nothing.
    Renderer->Clear(1.0f, 0.0f, 0.0f, 1.0f);
    Renderer->DrawOrientation(points[0], points[1], points[2]);
    EXPECT_TRUE(TakeLines().empty());
    Renderer->SetMatrix(MATH_MATRIX_4X4::Identity);
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"SetTransform 256"});
}

TEST_F(GRAPHIC_PARENT_RENDERER_TEST, RecordedPrimitivesAreReplayedBetweenTheirStates)
{
    GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
    cache.ZEnable = 1;
    cache.ZWrite = 1;
    cache.AlphaTest = 1;
    cache.Culling = 1;
    COUNTED_REF_TO_<DEBUG_RETAINED_RENDERER> recorder(new DEBUG_RETAINED_RENDERER);
    recorder->DrawLine(MATH_VECTOR_3(0.0f, 0.0f, 0.0f), MATH_VECTOR_3(1.0f, 0.0f, 0.0f));
    Renderer->DrawRecordedPrimitives();
    std::vector<std::string> lines = TakeLines();
    const std::vector<std::string> head(lines.begin(), lines.begin() + std::min<size_t>(lines.size(), 3));
    // The simple-draw set-up first: the transforms of its default shader.
    EXPECT_EQ(head, (std::vector<std::string>{"SetTransform 256", "SetTransform 2", "SetTransform 3"}));
    for (const char *expected :
         {"SetRenderState 14 0", "SetRenderState 15 0", "SetRenderState 25 8", "SetRenderState 24 255",
          "SetRenderState 22 1", "SetRenderState 19 5", "SetRenderState 20 6", "SetTextureStageState 0 1 2",
          "SetTextureStageState 0 2 3", "SetTextureStageState 1 1 1", "SetTextureStageState 0 4 2",
          "SetTextureStageState 0 5 3", "DrawPrimitiveUser 3 1 12"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "SetRenderState 7 1"), lines.end()) << "z test was on";
    const std::vector<std::string> tail(lines.end() - std::min<size_t>(lines.size(), 3), lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"SetTextureStageState 0 1 4", "SetTextureStageState 0 2 2",
                                              "SetTextureStageState 0 5 2"}));
    // The states go through the caches: a second replay sends none of them again.
    Renderer->DrawRecordedPrimitives();
    lines = TakeLines();
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "SetRenderState 14 0"), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "SetRenderState 22 1"), lines.end());
}

// The replay draws with the plain program: the effect and the pixel shader bound before it are
// forgotten, so their next draws put their programs on the device again. The replay and a text
// also forget the meshes' bound vertex declaration, which they replace, so that the next mesh
// binds its own again (else it draws without its colours and texture coordinates).
TEST_F(GRAPHIC_PARENT_RENDERER_TEST, ARecordedReplayAndATextForgetWhatMeshesAndEffectsBound)
{
    GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
    const INT32 saved_declaration = cache.LastDeclarationIdentifier;
    SetCachedDeviceState(GRAPHIC_FX::CURRENT_EFFECT_STATE_INDEX, 7u);
    SetCachedDeviceState(GRAPHIC_CACHED_PIXEL_SHADER_STATE_INDEX, 9u);
    cache.LastDeclarationIdentifier = 11;
    Renderer->DrawRecordedPrimitives();
    const std::vector<std::string> lines = TakeLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SetProgram 0"), lines.end());
    EXPECT_EQ(GetCachedDeviceState(GRAPHIC_FX::CURRENT_EFFECT_STATE_INDEX), 0xFFFFFFFFu);
    EXPECT_EQ(GetCachedDeviceState(GRAPHIC_CACHED_PIXEL_SHADER_STATE_INDEX), 0xFFFFFFFFu);
    EXPECT_EQ(cache.LastDeclarationIdentifier, -1) << "after the replay";

    cache.LastDeclarationIdentifier = 11;
    Renderer->DrawTextAtPixel(PRIMITIVE_TEXT("Hajime"), 10, 10);
    const std::vector<std::string> text_lines = TakeLines();
    EXPECT_NE(std::find_if(text_lines.begin(), text_lines.end(),
                           [](const std::string &line)
                           { return line.rfind("SetVertexDeclaration", 0) == 0; }),
              text_lines.end());
    EXPECT_EQ(cache.LastDeclarationIdentifier, -1) << "after the text";
    cache.LastDeclarationIdentifier = saved_declaration;
}

TEST_F(GRAPHIC_PARENT_RENDERER_TEST, TextsBehindTheCameraAreNotDrawn)
{
    Renderer->DrawRecordedPrimitives();
    TakeLines();
    // The identity view-projection: w is 1 in front, and a point with w <= 0 cannot come from it,
    // so the text position goes through a matrix that turns z into w.
    MATH_MATRIX_4X4 matrix = MATH_MATRIX_4X4::Identity;
    matrix.Element[2][3] = 1.0f;
    matrix.Element[3][3] = 0.0f;
    Renderer->SetViewProjectionMatrix(matrix);
    Renderer->DrawTextAt(PRIMITIVE_TEXT("A"), MATH_VECTOR_3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(TakeDrawLines().size(), 2u) << "the shadow, then the text";
    for (const REAL32 z : {0.0f, -1.0f})
    {
        Renderer->DrawTextAt(PRIMITIVE_TEXT("A"), MATH_VECTOR_3(0.0f, 0.0f, z));
        EXPECT_TRUE(TakeDrawLines().empty()) << z;
    }
    Renderer->DrawText(PRIMITIVE_TEXT("AB"), 160, 100);
    EXPECT_EQ(TakeDrawLines(),
              (std::vector<std::string>{"DrawPrimitiveUser 4 4 20", "DrawPrimitiveUser 4 4 20"}));
}

// Each set-up makes the current target's world matrix the identity, applies its default shader
// (its states go through the shader cache) and draws with the plain program; before the default
// shaders exist it still sends the transforms.
TEST_F(GRAPHIC_PARENT_RENDERER_TEST, EachSimpleDrawSetUpAppliesItsDefaultShader)
{
    const bool it_makes_the_shaders = GRAPHIC_GPU_SHADER::GetDefaultShader(0) == nullptr;
    GRAPHIC_GPU_SHADER::CreateDefaultShaders();
    COUNTED_REF_TO_<GRAPHIC_SHADER_INFORMATION> information(new GRAPHIC_SHADER_INFORMATION);
    const struct
    {
        const char *Name;
        void (*BeginDraw)(GRAPHIC_SHADER_INFORMATION &information);
        INT32 ShaderIndex;
    } cases[] = {
        {"BeginSimpleDraw", [](GRAPHIC_SHADER_INFORMATION &) { BeginSimpleDraw(); }, 2},
        {"BeginSimpleDrawWithInformation", &BeginSimpleDrawWithInformation, 0},
        {"BeginFirstShaderSimpleDraw", [](GRAPHIC_SHADER_INFORMATION &) { BeginFirstShaderSimpleDraw(); }, 0},
        {"BeginSecondShaderSimpleDraw", [](GRAPHIC_SHADER_INFORMATION &) { BeginSecondShaderSimpleDraw(); },
         1},
        {"BeginFourthShaderSimpleDraw", [](GRAPHIC_SHADER_INFORMATION &) { BeginFourthShaderSimpleDraw(); },
         3},
        {"BeginFifthShaderSimpleDraw", [](GRAPHIC_SHADER_INFORMATION &) { BeginFifthShaderSimpleDraw(); }, 4},
    };
    MATH_MATRIX_4X4 moved = MATH_MATRIX_4X4::Identity;
    moved.Element[3][0] = 5.0f;
    for (const auto &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        GRAPHIC_GPU_SHADER *shader = GRAPHIC_GPU_SHADER::GetDefaultShader(test_case.ShaderIndex);
        ASSERT_NE(shader, nullptr);
        GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().WorldMatrix = moved;
        InvalidateCachedDeviceStates();
        TakeLines();
        test_case.BeginDraw(*information);
        const std::vector<std::string> lines = TakeLines();
        EXPECT_EQ(std::memcmp(GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().WorldMatrix.Element,
                              MATH_MATRIX_4X4::Identity.Element, sizeof(MATH_MATRIX_4X4::Identity.Element)),
                  0);
        EXPECT_EQ(GetCachedDeviceState(GRAPHIC_CACHED_SHADER_STATE_INDEX),
                  UINT32(shader->GetStateIdentifier()));
        for (const char *expected : {"SetTransform 256", "SetTransform 2", "SetTransform 3", "SetProgram 0"})
            EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
        EXPECT_EQ(lines.back(), "SetProgram 0") << "the plain program draws what follows";
    }
    GRAPHIC_GPU_SHADER::ReleaseDefaultShaders();
    BeginSimpleDraw();
    const std::vector<std::string> lines = TakeLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SetTransform 256"), lines.end()) << "no default shader";
    if (!it_makes_the_shaders)
        GRAPHIC_GPU_SHADER::CreateDefaultShaders();
}

// The world's traces and hit spheres draw through the debug renderer in its states; without a
// renderer they draw nothing.
TEST_F(GRAPHIC_PARENT_RENDERER_TEST, SimpleLinesAndSpheresDrawThroughTheDebugRenderer)
{
    const MATH_VECTOR_4 white(1.0f, 1.0f, 1.0f, 1.0f);
    DrawSimpleLine(MATH_VECTOR_3(0.0f, 0.0f, 0.0f), MATH_VECTOR_3(1.0f, 0.0f, 0.0f), white);
    EXPECT_EQ(TakeDrawLines(), std::vector<std::string>{"DrawPrimitiveUser 3 1 12"});
    DrawSimpleSphere(MATH_VECTOR_3(1.0f, 2.0f, 3.0f), 0.5f, white);
    EXPECT_EQ(TakeDrawLines(), std::vector<std::string>{"DrawPrimitiveUser 3 72 12"});
    GRAPHIC_PARENT_RENDERER::RemoveInstance();
    DrawSimpleLine(MATH_VECTOR_3(0.0f, 0.0f, 0.0f), MATH_VECTOR_3(1.0f, 0.0f, 0.0f), white);
    DrawSimpleSphere(MATH_VECTOR_3(1.0f, 2.0f, 3.0f), 0.5f, white);
    EXPECT_TRUE(TakeDrawLines().empty());
}

namespace
{
std::vector<UINT8> FramePixels;
INT32 FrameWidth = 0, FrameHeight = 0;

// Reads the back buffer before the present.
void ReadFramePixels()
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    device->GetBackBufferSize(FrameWidth, FrameHeight);
    FramePixels.assign(size_t(FrameWidth) * size_t(FrameHeight) * 4, 0);
    device->ReadBackBuffer(FramePixels.data(), FramePixels.size());
}

// The blue, green, red bytes of the pixel of the column and row (0 the top row) as 0xRRGGBB.
UINT32 GetFramePixel(INT32 x, INT32 y)
{
    const UINT8 *pixel = &FramePixels[(size_t(FrameHeight - 1 - y) * FrameWidth + size_t(x)) * 4];
    return UINT32(pixel[2]) << 16 | UINT32(pixel[1]) << 8 | pixel[0];
}
} // namespace

// A weapon trace's line down the column at a quarter of the width, drawn with the shown
// interfaces.
void DrawGreenTrace()
{
    DrawSimpleLine(MATH_VECTOR_3(-0.5f, -1.0f, 0.5f), MATH_VECTOR_3(-0.5f, 1.0f, 0.5f),
                   MATH_VECTOR_4(0.0f, 1.0f, 0.0f, 1.0f));
}

TEST_F(GRAPHIC_SCREEN_TEST, RecordedLinesAndTextsShowOnTheFrame)
{
    const GRAPHIC_FRAME_HOOKS saved_hooks = GRAPHIC_SCREEN::GetFrameHooks();
    GRAPHIC_FRAME_HOOKS hooks = saved_hooks;
    hooks.TakeSnapshot = &ReadFramePixels;
    hooks.RenderShownUserInterfaces = &DrawGreenTrace;
    GRAPHIC_SCREEN::SetFrameHooks(hooks);
    const RASTER_RGBA_REAL_PIXEL saved_color = GRAPHIC_SYSTEM::ClearColor;
    GRAPHIC_SYSTEM::ClearColor = RASTER_RGBA_REAL_PIXEL(0.0f, 0.0f, 1.0f, 1.0f);
    {
        COUNTED_REF_TO_<GRAPHIC_SCREEN> screen(
            new GRAPHIC_SCREEN(128, 96, 50, false, "DizaDebugRendererTest"));
        ASSERT_NE(screen->GetWindow(), nullptr) << GetHostWindowErrorText();
        KeepGlDriverLoaded();
        ASSERT_TRUE(GRAPHIC_PARENT_RENDERER::HasInstance());
        // Without a camera the points are in clip space: a red line across the middle row, and a
        // yellow "A" whose cell starts at pixel (41, 11) of the text screen's (100, 20).
        COUNTED_REF_TO_<DEBUG_RETAINED_RENDERER> recorder(new DEBUG_RETAINED_RENDERER);
        recorder->SetColor(1.0f, 0.0f, 0.0f, 1.0f);
        recorder->DrawLine(MATH_VECTOR_3(-1.0f, 0.0f, 0.5f), MATH_VECTOR_3(1.0f, 0.0f, 0.5f));
        recorder->SetColor(1.0f, 1.0f, 0.0f, 1.0f);
        recorder->DrawText(PRIMITIVE_TEXT("A"), 100, 20);
        screen->Frame();
        GRAPHIC_SCREEN::SetInstance(nullptr);
    }
    GRAPHIC_SYSTEM::ClearColor = saved_color;
    GRAPHIC_SCREEN::SetFrameHooks(saved_hooks);
    ASSERT_EQ(FrameWidth, 128);
    ASSERT_EQ(FrameHeight, 96);

    // The line: red along its path at the middle rows, the clear colour away from it.
    for (const INT32 x : {4, 64, 123})
    {
        const bool it_is_red = GetFramePixel(x, 47) == 0xFF0000u || GetFramePixel(x, 48) == 0xFF0000u;
        EXPECT_TRUE(it_is_red) << "x " << x;
        EXPECT_EQ(GetFramePixel(x, 70), 0x0000FFu) << "x " << x;
    }
    // The trace: green down the columns at a quarter of the width, away from the red line.
    for (const INT32 y : {4, 30, 70, 91})
    {
        const bool it_is_green = GetFramePixel(31, y) == 0x00FF00u || GetFramePixel(32, y) == 0x00FF00u;
        EXPECT_TRUE(it_is_green) << "y " << y;
    }
    // The text's pixel is 128 x 100 / 320 = 40, 96 x 20 / 200 = 9 (truncated); the coloured "A"
    // is drawn one pixel up and left of it, its shadow at it. The top of the "A" is dots 1 to 3
    // of its first row (pixels 2 to 7), its legs dots 0 and 4 of rows 1 to 6.
    const INT32 x = 40 - 1, y = 9 - 1;
    EXPECT_EQ(GetFramePixel(x + 2, y), 0xFFFF00u) << "the top of the A";
    EXPECT_EQ(GetFramePixel(x + 0, y + 13), 0xFFFF00u) << "the bottom of the left leg";
    EXPECT_EQ(GetFramePixel(x + 1 + 1, y + 13 + 1), 0x000000u) << "the left leg's shadow";
    EXPECT_EQ(GetFramePixel(x + 8, y + 1), 0x000000u) << "the top's shadow";
    EXPECT_EQ(GetFramePixel(x + 4, y + 6), 0x0000FFu) << "inside the A";
}

// The counter's text is white debug text at (10, 10) on a blue frame, drawn only while the
// counter is enabled.
TEST_F(GRAPHIC_SCREEN_TEST, TheFrameRateTextShowsWhileTheCounterIsEnabled)
{
    const GRAPHIC_FRAME_HOOKS saved_hooks = GRAPHIC_SCREEN::GetFrameHooks();
    GRAPHIC_FRAME_HOOKS hooks = saved_hooks;
    hooks.TakeSnapshot = &ReadFramePixels;
    GRAPHIC_SCREEN::SetFrameHooks(hooks);
    const RASTER_RGBA_REAL_PIXEL saved_color = GRAPHIC_SYSTEM::ClearColor;
    GRAPHIC_SYSTEM::ClearColor = RASTER_RGBA_REAL_PIXEL(0.0f, 0.0f, 1.0f, 1.0f);
    for (const bool it_is_enabled : {true, false})
    {
        {
            COUNTED_REF_TO_<GRAPHIC_SCREEN> screen(
                new GRAPHIC_SCREEN(128, 96, 50, false, "DizaFrameRateTest"));
            ASSERT_NE(screen->GetWindow(), nullptr) << GetHostWindowErrorText();
            KeepGlDriverLoaded();
            TEST_DIAGNOSTICS diagnostics;
            screen->FrameRateCounter.UpdateWithTimeStep(1.25f);
            ASSERT_STREQ(screen->FrameRateCounter.GetText().GetCharacters(), "average 0.40 fps");
            screen->FrameRateCounter.SetItIsEnabled(it_is_enabled);
            screen->Frame();
            GRAPHIC_SCREEN::SetInstance(nullptr);
        }
        INT32 white_count = 0;
        for (INT32 y = 0; y < 30; ++y)
            for (INT32 x = 0; x < FrameWidth; ++x)
                white_count += GetFramePixel(x, y) == 0xFFFFFFu ? 1 : 0;
        if (it_is_enabled)
            EXPECT_GT(white_count, 20) << "the characters of the text";
        else
            EXPECT_EQ(white_count, 0);
        EXPECT_EQ(GetFramePixel(64, 70), 0x0000FFu) << "the clear colour below the text";
    }
    GRAPHIC_SYSTEM::ClearColor = saved_color;
    GRAPHIC_SCREEN::SetFrameHooks(saved_hooks);
}
