/*
 * Draws the scene into a floating-point target, measures its brightness, lets an eye luminance
 * follow it over the frames and composes scene, luminance and glow into the back buffer. The frame
 * hooks drive it: BeginHdrScene opens the scene target, and EndHdrScene closes it and runs the
 * chain of passes, where each reads surfaces that earlier ones filled, so their order matters. The
 * passes share one effect, whose named parameters keep their values until they are set again. Lit
 * nodes gathered while the scene was drawn come last, over the composed picture.
 */
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_hdr_system.h"

#include "HOST/DEVICE/host_device_codes.h"
#include "HOST/DEVICE/host_effect.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_dx9_lighting_calculator.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_simple_draw.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace
{
// Filled by the first GetInstance and let go by DisconnectFromScreen. Installing the hooks makes
// no system.
GRAPHIC_HDR_SYSTEM_REF Instance;

constexpr INT32 SCENE_DEPTH_KIND = 2;
constexpr INT32 NO_DEPTH = 0;
constexpr REAL32 PI = 3.14159265358979f;
// The bloom's deviation and multiplier.
constexpr REAL32 BLOOM_DEVIATION = 3.0f;
constexpr REAL32 BLOOM_MULTIPLIER = 2.0f;
// The Gaussian blur keeps the bright pass's brightness.
constexpr REAL32 GAUSSIAN_MULTIPLIER = 1.0f;
// The sides of the luminance chain's surfaces, smallest first.
constexpr INT32 LUMINANCE_SIDE_ARRAY[GRAPHIC_HDR_SYSTEM::LUMINANCE_SURFACE_COUNT] = {1, 4, 16, 64};
// The 64-by-64 surface is filled first, and each step then keeps a sixteenth of the texels: 4096,
// 256, 16, 1.
constexpr INT32 LARGEST_LUMINANCE_INDEX = GRAPHIC_HDR_SYSTEM::LUMINANCE_SURFACE_COUNT - 1;

// The quad's texture coordinates as drawn into surfaces (upside down) and into the screen.
constexpr MATH_VECTOR_2 SURFACE_A(0.0f, 0.0f);
constexpr MATH_VECTOR_2 SURFACE_B(1.0f, 1.0f);
constexpr MATH_VECTOR_2 SCREEN_A(0.0f, 1.0f);
constexpr MATH_VECTOR_2 SCREEN_B(1.0f, 0.0f);

// A render surface of its own, with no depth.
GRAPHIC_RENDER_SURFACE_REF MakeSurface(INT32 color_format, INT32 width, INT32 height)
{
    GRAPHIC_RENDER_SURFACE_REF surface(new GRAPHIC_RENDER_SURFACE);
    surface->Create(color_format, width, height, NO_DEPTH, false);
    return surface;
}

// Sets the viewport on top of the viewport stack again, after the device sized it to a target.
void RestoreViewport(HOST_DEVICE &device)
{
    INT32 x = 0, y = 0, width = 0, height = 0;
    GRAPHIC_SYSTEM::GetViewportStackEntry(GRAPHIC_SYSTEM::GetViewportStackDepth(), x, y, width, height);
    device.SetViewport(HOST_VIEWPORT{UINT32(x), UINT32(y), UINT32(width), UINT32(height), 0.0f, 1.0f});
}

// A plain function, as the hook table takes. On the first HDR frame its GetInstance makes the
// system, while the target to be measured is current.
void BeginHdrSceneOfInstance()
{
    GRAPHIC_HDR_SYSTEM::GetInstance()->BeginHdrScene();
}

void EndHdrSceneOfInstance()
{
    GRAPHIC_HDR_SYSTEM::GetInstance()->EndHdrScene();
}
} // namespace

// The settings are static, so they can be changed before a system exists. EndHdrScene sends them
// to the effect each frame, so a change takes hold without a reload.
REAL32 GRAPHIC_HDR_SYSTEM::MiddleGreyIntensity = 0.2f;
REAL32 GRAPHIC_HDR_SYSTEM::GlowTreshold = 1.1f;
REAL32 GRAPHIC_HDR_SYSTEM::FullGlow = 3.0f;
REAL32 GRAPHIC_HDR_SYSTEM::IntensityAdaptationSpeed = 0.02f;
REAL32 GRAPHIC_HDR_SYSTEM::MinimumIntensity = 0.1f;
REAL32 GRAPHIC_HDR_SYSTEM::MaximumIntensity = 20.0f;

// Sizes the surfaces from the viewport of the render target current at this moment, or 0 by 0
// without one. A view of 1280 by 720 gives a scene of that size, quarter surfaces of 320 by 180
// and eighth surfaces of 160 by 90; the luminance surfaces don't depend on the view.
GRAPHIC_HDR_SYSTEM::GRAPHIC_HDR_SYSTEM()
    : EyeLuminanceIndex(0), VertexDeclaration(0), DeclarationGeneration(0)
{
    CheckFirstConstruction(this);
    const GRAPHIC_RENDER_TARGET *current = GRAPHIC_SYSTEM::GetCurrentRenderTarget();
    const INT32 width = current != nullptr ? current->ViewportXPixelCount.GetValue() : 0;
    const INT32 height = current != nullptr ? current->ViewportYPixelCount.GetValue() : 0;
    SceneTarget = new GRAPHIC_RENDER_TO_TEXTURE_TARGET;
    SceneTarget->SetViewport(0, 0, width, height);
    SceneTarget->CreateSurface(GRAPHIC_RENDER_SURFACE::COLOR_FORMAT_RGBA_REAL16, width, height,
                               SCENE_DEPTH_KIND, false);
    // Keeps the scene's floating-point format, because both the luminance measurement and the
    // bright pass read scene values from it.
    ScaledSceneSurface = MakeSurface(GRAPHIC_RENDER_SURFACE::COLOR_FORMAT_RGBA_REAL16, width / 4, height / 4);
    BrightPassSurface = MakeSurface(GRAPHIC_RENDER_SURFACE::COLOR_FORMAT_BGRA_UINT8, width / 4, height / 4);
    BlurredBrightPassSurface =
        MakeSurface(GRAPHIC_RENDER_SURFACE::COLOR_FORMAT_BGRA_UINT8, width / 4, height / 4);
    BloomSurface = MakeSurface(GRAPHIC_RENDER_SURFACE::COLOR_FORMAT_BGRA_UINT8, width / 8, height / 8);
    GlowSurface = MakeSurface(GRAPHIC_RENDER_SURFACE::COLOR_FORMAT_BGRA_UINT8, width / 8, height / 8);
    for (GRAPHIC_RENDER_SURFACE_REF &surface : EyeLuminanceSurfaceArray)
        surface = MakeSurface(GRAPHIC_RENDER_SURFACE::COLOR_FORMAT_REAL32, 1, 1);
    for (INT32 index = 0; index < LUMINANCE_SURFACE_COUNT; ++index)
        LuminanceSurfaceArray[index] = MakeSurface(GRAPHIC_RENDER_SURFACE::COLOR_FORMAT_REAL32,
                                                   LUMINANCE_SIDE_ARRAY[index], LUMINANCE_SIDE_ARRAY[index]);
    EffectShader = new GRAPHIC_FX_SHADER;
    FogPass = new GRAPHIC_RENDER_FOG_PASS;
    // Comes last, since it fills the eye luminance surfaces and initialises the fog pass made
    // above.
    LoadEffect();
}

// The declaration is released only while the device generation is still the one that made it; a
// handle from a former device must not be given to a new one.
GRAPHIC_HDR_SYSTEM::~GRAPHIC_HDR_SYSTEM()
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (VertexDeclaration != 0 && device != nullptr &&
        DeclarationGeneration == GRAPHIC_SYSTEM::GetDeviceGeneration())
    {
        GRAPHIC_SYSTEM::EnterDeviceLock();
        device->ReleaseVertexDeclaration(VertexDeclaration);
        GRAPHIC_SYSTEM::LeaveDeviceLock();
    }
}

// Compiling comes before the parameters, because the setters do nothing while there is no host
// effect. Without a device the declaration stays as it was.
void GRAPHIC_HDR_SYSTEM::LoadEffect()
{
    EffectShader->Effect->SetEffectFilePath(PRIMITIVE_TEXT(EFFECT_FILE_NAME));
    EffectShader->Effect->Compile();
    ApplyParameters();
    // The quads all lie at depth 0 and must fill their surface whatever lies there, so depth and
    // facing have no say.
    EffectShader->DepthTest = false;
    EffectShader->DepthWrite = false;
    EffectShader->FaceCulling = false;
    if (HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice())
        MakeDeviceResources(*device);
    FogPass->Initialize();
}

void GRAPHIC_HDR_SYSTEM::MakeDeviceResources(HOST_DEVICE &device)
{
    // The texture coordinates come first, at offset 0, and the position follows at X.
    // DrawFullScreenQuad fills its vertices in the same order.
    const HOST_VERTEX_ELEMENT elements[] = {
        {0, 0, HOST_VERTEX_FLOAT2, HOST_VERTEX_TEXCOORD, 0},
        {0, UINT16(offsetof(QUAD_VERTEX, X)), HOST_VERTEX_FLOAT3, HOST_VERTEX_POSITION, 0}};
    GRAPHIC_SYSTEM::EnterDeviceLock();
    // A failure leaves 0, which the destructor takes as nothing to release.
    if (!device.CreateVertexDeclaration(elements, 2, VertexDeclaration))
        VertexDeclaration = 0;
    DeclarationGeneration = GRAPHIC_SYSTEM::GetDeviceGeneration();
    // The first adaptation reads an eye luminance that no pass has computed yet; the fill gives it
    // a defined start.
    for (GRAPHIC_RENDER_SURFACE_REF &surface : EyeLuminanceSurfaceArray)
        surface->FillColor(255, 255, 255, 255);
    GRAPHIC_SYSTEM::LeaveDeviceLock();
}

// The strings are looked up in the effect, so they must keep the effect's spelling, which differs
// from the settings' names in places.
void GRAPHIC_HDR_SYSTEM::ApplyParameters()
{
    SetFloat("MiddleGreyIntensity", MiddleGreyIntensity);
    SetFloat("HighPassTreshold", GlowTreshold);
    SetFloat("HighPassToFullGlow", FullGlow);
    // The effect receives the complement: the default 0.02 is sent as 0.98.
    SetFloat("IntensityAdaptationSpeed", 1.0f - IntensityAdaptationSpeed);
    SetFloat("MinimumIntensity", MinimumIntensity);
    SetFloat("MaximumIntensity", MaximumIntensity);
}

// The scene target stands in for the current one, so it takes over that one's settings before it
// begins. The lighting pass then gathers its lit nodes in the scene target, where DrawLitNodes
// finds them after the composition.
void GRAPHIC_HDR_SYSTEM::BeginHdrScene()
{
    if (const GRAPHIC_RENDER_TARGET *current = GRAPHIC_SYSTEM::GetCurrentRenderTarget())
        SceneTarget->CopyRenderSettings(*current);
    SceneTarget->Begin();
    if (GRAPHIC_RENDER_DYNAMIC_LIGHTING_PASS *pass = GetDynamicLightingPass())
        pass->SetLitNodeCollector(SceneTarget.Get());
}

// Without a scene surface or a device the passes are skipped, but the last two calls still run, so
// that the collector set by BeginHdrScene is taken back in either case.
void GRAPHIC_HDR_SYSTEM::EndHdrScene()
{
    // Drawing into the scene must end first, as its surface is read as a texture from here on.
    SceneTarget->End();
    ApplyParameters();
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (GetSceneSurface() != nullptr && device != nullptr)
    {
        // The passes test no depth; a depth buffer of another size would crop the surfaces.
        const HOST_SURFACE_HANDLE depth_surface = device->GetDepthStencilSurface();
        device->SetDepthStencilSurface(0);
        ScaleDownScene();
        MeasureLuminance();
        AdaptEyeLuminance();
        BuildGlow();
        // The lit nodes drawn at the end need this depth buffer again.
        device->SetDepthStencilSurface(depth_surface);
        // The final quad fills whatever viewport is set, so the stack's must be back before it is
        // drawn.
        RestoreViewport(*device);
        ComposeIntoBackBuffer();
    }
    // The passes set device states through the effect, so the cached values may no longer match
    // the device, and the lit nodes must set theirs afresh.
    InvalidateCachedDeviceStates();
    DrawLitNodes();
}

// Takes the collector back before the early return, so that a frame without nodes also releases
// it. A collector that someone else has set meanwhile is left alone.
void GRAPHIC_HDR_SYSTEM::DrawLitNodes()
{
    GRAPHIC_RENDER_DYNAMIC_LIGHTING_PASS *pass = GetDynamicLightingPass();
    if (pass != nullptr && pass->GetLitNodeCollector() == SceneTarget.Get())
        pass->SetLitNodeCollector(nullptr);
    GRAPHIC_RENDER_TARGET &scene = *SceneTarget;
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device == nullptr ||
        (scene.OpaqueNodeTable.GetNodeCount() == 0 && scene.TransparentNodeTable.GetNodeCount() == 0))
        return;
    // The views kept their depth in the scene target: the back buffer's is cleared, so that the
    // lit nodes stand over the composed picture.
    device->Clear(HOST_CLEAR_Z | HOST_CLEAR_STENCIL, 0, 1.0f, 0);
    // Opaque nodes go first, so that the transparent ones blend over them and are hidden behind
    // them by depth.
    FogPass->RenderLitOpaqueNodes(scene);
    FogPass->RenderLitTransparentNodes(scene);
    scene.ClearFrame();
}

// Gives null without a calculator. Both callers test for it, so the HDR frame also runs without
// dynamic lighting.
GRAPHIC_RENDER_DYNAMIC_LIGHTING_PASS *GRAPHIC_HDR_SYSTEM::GetDynamicLightingPass()
{
    GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR *calculator =
        GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::GetInstance();
    return calculator != nullptr ? calculator->GetDynamicLightingPass() : nullptr;
}

// Makes the quarter-size copy that the luminance and glow passes share, so that they work on a
// sixteenth of the scene's texels.
void GRAPHIC_HDR_SYSTEM::ScaleDownScene()
{
    SetTexture("HdrTexture", GetSceneSurface()->GetTexture());
    RunTechnique("SimpleBlit", ScaledSceneSurface.Get(), SURFACE_A, SURFACE_B, *ScaledSceneSurface);
}

// Fills the 64-by-64 surface from the scaled scene, then 16, 4 and 1, each from the one before.
// Only the last step takes "ExpScaleLogLuminance", so the single texel leaves the chain as a
// luminance and not as a logarithm.
void GRAPHIC_HDR_SYSTEM::MeasureLuminance()
{
    SAMPLE_TABLE table = {};
    GRAPHIC_RENDER_SURFACE &largest = *LuminanceSurfaceArray[LARGEST_LUMINANCE_INDEX];
    MakeLuminanceStartOffsets(largest.Width, largest.Height, table);
    SetTexture("HdrTexture", ScaledSceneSurface->GetTexture());
    SetOffsets("AverageSampleOffsets", table);
    RunTechnique("ComputeLogLuminanceFromHDRImage", &largest, SURFACE_A, SURFACE_B, largest);
    for (INT32 index = LARGEST_LUMINANCE_INDEX - 1; index >= 0; --index)
    {
        const GRAPHIC_RENDER_SURFACE &source = *LuminanceSurfaceArray[index + 1];
        GRAPHIC_RENDER_SURFACE &destination = *LuminanceSurfaceArray[index];
        // The offsets are in the source's texture coordinates and its size shrinks at each step,
        // so the table is made anew every time.
        MakeDownScaleOffsets(source.Width, source.Height, table);
        SetTexture("LogLuminanceTexture", source.GetTexture());
        SetOffsets("LogLuminanceSampleOffsets", table);
        RunTechnique(index == 0 ? "ExpScaleLogLuminance" : "ScaleLogLuminance", &destination, SURFACE_A,
                     SURFACE_B, destination);
    }
}

// Combines the measured luminance with the former eye luminance. The two surfaces take turns: with
// index 0, surface 0 is read and surface 1 written, and in the next frame the other way round.
void GRAPHIC_HDR_SYSTEM::AdaptEyeLuminance()
{
    const VARIABLE_CLOCK *clock = GRAPHIC_SYSTEM::GetMainFrameClock();
    SetTexture("ExpLogLuminanceTexture", LuminanceSurfaceArray[0]->GetTexture());
    SetTexture("CurrentEyeLuminanceTexture", GetCurrentEyeLuminanceSurface().GetTexture());
    SetFloat("FrameTime", clock != nullptr ? clock->TimeStep.GetSecondCount() : 0.0f);
    // The turn must fall between binding the old surface above and drawing into the new one below;
    // otherwise one surface would be read and written at once.
    EyeLuminanceIndex = (EyeLuminanceIndex + 1) % 2;
    RunTechnique("ComputeEyeLuminance", &GetCurrentEyeLuminanceSurface(), SURFACE_A, SURFACE_B,
                 *GetSceneSurface());
}

// The bright parts are picked out at quarter size, blurred there, and spread at eighth size. The
// spread runs along u and then along v, so two passes of 15 samples do the work of 225.
void GRAPHIC_HDR_SYSTEM::BuildGlow()
{
    SetTexture("HdrTexture", ScaledSceneSurface->GetTexture());
    SetTexture("ExpLogLuminanceTexture", GetCurrentEyeLuminanceSurface().GetTexture());
    RunTechnique("HighpassFilterBlit", BrightPassSurface.Get(), SURFACE_A, SURFACE_B, *BrightPassSurface);

    SAMPLE_TABLE table = {};
    MakeGaussian5x5Table(BrightPassSurface->Width, BrightPassSurface->Height, GAUSSIAN_MULTIPLIER, table);
    SetTexture("BlurSourceTexture", BrightPassSurface->GetTexture());
    SetWeights("AverageSampleWeights", table);
    SetOffsets("AverageSampleOffsets", table);
    RunTechnique("GaussBlurFilterBlit", BlurredBrightPassSurface.Get(), SURFACE_A, SURFACE_B,
                 *BlurredBrightPassSurface);

    // One step is a texel of the eighth-size surface and so two of the source: 1/160 is 2/320. The
    // maker clears the table, so nothing of the Gaussian is left in it.
    MakeBloomTable(BloomSurface->Width, BLOOM_DEVIATION, BLOOM_MULTIPLIER, table);
    SetTexture("BlurSourceTexture", BlurredBrightPassSurface->GetTexture());
    SetWeights("AverageSampleWeights", table);
    SetOffsets("AverageSampleOffsets", table);
    RunTechnique("BloomFilterBlit", BloomSurface.Get(), SURFACE_A, SURFACE_B, *BloomSurface);

    // The weights sent for the first direction stay set in the effect and serve the second; only
    // the offsets are sent again.
    MoveOffsetsIntoV(table);
    SetOffsets("AverageSampleOffsets", table);
    SetTexture("BlurSourceTexture", BloomSurface->GetTexture());
    // The four passes from the scaled scene to the first bloom each turned the picture over, which
    // leaves it upright. This one uses the screen's coordinates to keep it so for the composition.
    RunTechnique("BloomFilterBlit", GlowSurface.Get(), SCREEN_A, SCREEN_B, *GlowSurface);
}

// The null surface leaves the render target as it is. The scene's size stands for the back
// buffer's in the quad's half-pixel shift.
void GRAPHIC_HDR_SYSTEM::ComposeIntoBackBuffer()
{
    SetTexture("HdrTexture", GetSceneSurface()->GetTexture());
    SetTexture("ExpLogLuminanceTexture", GetCurrentEyeLuminanceSurface().GetTexture());
    SetTexture("GlowTexture", GlowSurface->GetTexture());
    RunTechnique("FinalScenePass", nullptr, SCREEN_A, SCREEN_B, *GetSceneSurface());
}

// Draws one quad for each pass of the technique, into the surface or, when it is null, into the
// current target. Textures, offsets and weights must be set before the call, as nothing is sent
// between a pass's begin and its draw.
void GRAPHIC_HDR_SYSTEM::RunTechnique(const char *technique_name, GRAPHIC_RENDER_SURFACE *surface,
                                      const MATH_VECTOR_2 &a, const MATH_VECTOR_2 &b,
                                      const GRAPHIC_RENDER_SURFACE &size_surface)
{
    if (surface != nullptr)
        surface->Begin();
    const INT32 pass_count = EffectShader->BeginTechnique(PRIMITIVE_TEXT(technique_name));
    GRAPHIC_FX &effect = *EffectShader->Effect;
    for (INT32 pass_index = 0; pass_index < pass_count; ++pass_index)
    {
        effect.BeginPass(pass_index);
        DrawFullScreenQuad(a, b, size_surface);
        effect.EndPass();
    }
    effect.End();
    if (surface != nullptr)
        surface->End();
}

// The strip runs bottom left, bottom right, top left, top right, so a holds the texture
// coordinates of the bottom left corner and b those of the top right. Swapping their Y values
// turns the picture over.
void GRAPHIC_HDR_SYSTEM::DrawFullScreenQuad(const MATH_VECTOR_2 &a, const MATH_VECTOR_2 &b,
                                            const GRAPHIC_RENDER_SURFACE &size_surface)
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device == nullptr)
        return;
    // Direct3D's half-pixel shift of the size surface, so that texels map onto pixels.
    const REAL32 x_shift = 1.0f / REAL32(size_surface.Width);
    const REAL32 y_shift = 1.0f / REAL32(size_surface.Height);
    // Clip space is 2 wide, so half of one of 320 pixels is 1/320 = 0.003125, and the corners run
    // from -1.003125 to 0.996875. The y axis points up, hence the plus sign there.
    const QUAD_VERTEX vertices[4] = {{a.X, a.Y, -1.0f - x_shift, -1.0f + y_shift, 0.0f},
                                     {b.X, a.Y, 1.0f - x_shift, -1.0f + y_shift, 0.0f},
                                     {a.X, b.Y, -1.0f - x_shift, 1.0f + y_shift, 0.0f},
                                     {b.X, b.Y, 1.0f - x_shift, 1.0f + y_shift, 0.0f}};
    SetOwnVertexDeclaration(*device, VertexDeclaration);
    device->DrawPrimitiveUser(HOST_PRIMITIVE_TRIANGLE_STRIP, 2, vertices, sizeof(QUAD_VERTEX));
}

// Until AdaptEyeLuminance turns the index this is the former frame's result; from then on it is
// this frame's, which the glow and the composition read.
GRAPHIC_RENDER_SURFACE &GRAPHIC_HDR_SYSTEM::GetCurrentEyeLuminanceSurface() const
{
    return *EyeLuminanceSurfaceArray[EyeLuminanceIndex];
}

// A surface object without a colour surface counts as none. EndHdrScene tests the result once, and
// its passes then use it without a test of their own.
GRAPHIC_RENDER_SURFACE *GRAPHIC_HDR_SYSTEM::GetSceneSurface() const
{
    GRAPHIC_RENDER_SURFACE *surface = SceneTarget->Surface.IsValid() ? SceneTarget->Surface.Get() : nullptr;
    return surface != nullptr && surface->ColorSurface != 0 ? surface : nullptr;
}

// Nine samples lie a third of a texel apart around the centre: a width of 64 gives -1/192, 0 and
// 1/192. The entries after them stay zero, as SetOffsets sends the whole array.
void GRAPHIC_HDR_SYSTEM::MakeLuminanceStartOffsets(INT32 width, INT32 height, SAMPLE_TABLE &table)
{
    std::memset(table.OffsetArray, 0, sizeof(table.OffsetArray));
    INT32 index = 0;
    for (INT32 i = -1; i <= 1; ++i)
        for (INT32 j = -1; j <= 1; ++j)
        {
            table.OffsetArray[index][0] = REAL32(i) / (3.0f * REAL32(width));
            table.OffsetArray[index][1] = REAL32(j) / (3.0f * REAL32(height));
            ++index;
        }
}

// Sample positions at -1.5, -0.5, 0.5 and 1.5 texels hit the centres of a 4-by-4 block around its
// middle, which is where the destination texel's centre falls. With a width of 64 the first is
// -1.5/64 = -0.0234375.
void GRAPHIC_HDR_SYSTEM::MakeDownScaleOffsets(INT32 width, INT32 height, SAMPLE_TABLE &table)
{
    INT32 index = 0;
    for (INT32 row = 0; row < 4; ++row)
        for (INT32 column = 0; column < 4; ++column)
        {
            table.OffsetArray[index][0] = (REAL32(column) - 1.5f) / REAL32(width);
            table.OffsetArray[index][1] = (REAL32(row) - 1.5f) / REAL32(height);
            ++index;
        }
}

void GRAPHIC_HDR_SYSTEM::MakeGaussian5x5Table(INT32 width, INT32 height, REAL32 multiplier,
                                              SAMPLE_TABLE &table)
{
    std::memset(&table, 0, sizeof(table));
    INT32 count = 0;
    REAL32 sum = 0.0f;
    for (INT32 i = -2; i <= 2; ++i)
        for (INT32 j = -2; j <= 2; ++j)
        {
            // Cuts the square down to a diamond, so that 13 of the 25 points remain.
            if (std::abs(i) + std::abs(j) > 2)
                continue;
            table.OffsetArray[count][0] = REAL32(i) / REAL32(width);
            table.OffsetArray[count][1] = REAL32(j) / REAL32(height);
            const REAL32 weight = std::exp(-REAL32(i * i + j * j) / 2.0f) / std::sqrt(2.0f * PI);
            for (REAL32 &component : table.WeightArray[count])
                component = weight;
            sum += weight;
            ++count;
        }
    // Dividing by the sum makes the weights add up to the multiplier although points were left
    // out. The centre goes from 0.399 to 0.399 / 2.170 = 0.184 with a multiplier of 1.
    for (INT32 index = 0; index < count; ++index)
        for (REAL32 &component : table.WeightArray[index])
            component = component / sum * multiplier;
}

void GRAPHIC_HDR_SYSTEM::MakeBloomTable(INT32 width, REAL32 deviation, REAL32 multiplier, SAMPLE_TABLE &table)
{
    std::memset(&table, 0, sizeof(table));
    const REAL32 variance = deviation * deviation;
    const REAL32 scale = multiplier / std::sqrt(2.0f * PI * variance);
    const auto set_weight = [&table](INT32 index, REAL32 weight)
    {
        table.WeightArray[index][0] = weight;
        table.WeightArray[index][1] = weight;
        table.WeightArray[index][2] = weight;
        // The fourth component stays 1 whatever the weight, so the multiplier acts on the first
        // three alone.
        table.WeightArray[index][3] = 1.0f;
    };
    set_weight(0, scale);
    for (INT32 i = 1; i < 8; ++i)
    {
        table.OffsetArray[i][0] = REAL32(i) / REAL32(width);
        set_weight(i, scale * std::exp(-REAL32(i * i) / (2.0f * variance)));
    }
    // Entries 8 to 14 mirror entries 1 to 7, so the first loop must have filled those already.
    for (INT32 i = 8; i < 15; ++i)
    {
        table.OffsetArray[i][0] = -table.OffsetArray[i - 7][0];
        set_weight(i, table.WeightArray[i - 7][0]);
    }
}

// Overwrites the table in place, so the offsets along u must have been sent before. The copy comes
// before the zeroing, or the step would be lost.
void GRAPHIC_HDR_SYSTEM::MoveOffsetsIntoV(SAMPLE_TABLE &table)
{
    for (REAL32(&offset)[2] : table.OffsetArray)
    {
        offset[1] = offset[0];
        offset[0] = 0.0f;
    }
}

// Does nothing while there is no host effect, as do the three setters below, so the passes need no
// test of their own.
void GRAPHIC_HDR_SYSTEM::SetTexture(const char *name, HOST_TEXTURE_HANDLE texture)
{
    if (HOST_EFFECT *effect = EffectShader->Effect->GetHostEffect())
        effect->SetTexture(name, texture);
}

void GRAPHIC_HDR_SYSTEM::SetFloat(const char *name, REAL32 value)
{
    if (HOST_EFFECT *effect = EffectShader->Effect->GetHostEffect())
        effect->SetFloat(name, value);
}

// Sends the whole array, unused entries included, whatever number of samples the table's maker
// filled.
void GRAPHIC_HDR_SYSTEM::SetOffsets(const char *name, const SAMPLE_TABLE &table)
{
    if (HOST_EFFECT *effect = EffectShader->Effect->GetHostEffect())
        effect->SetValue(name, table.OffsetArray, sizeof(table.OffsetArray));
}

void GRAPHIC_HDR_SYSTEM::SetWeights(const char *name, const SAMPLE_TABLE &table)
{
    if (HOST_EFFECT *effect = EffectShader->Effect->GetHostEffect())
        effect->SetValue(name, table.WeightArray, sizeof(table.WeightArray));
}

// The first call fixes the surface sizes, so it belongs where the wanted render target is current.
GRAPHIC_HDR_SYSTEM *GRAPHIC_HDR_SYSTEM::GetInstance()
{
    if (Instance.IsNull())
        Instance = new GRAPHIC_HDR_SYSTEM;
    return Instance.Get();
}

// Asks without making a system, unlike GetInstance.
bool GRAPHIC_HDR_SYSTEM::HasInstance()
{
    return !Instance.IsNull();
}

// With null the present system is let go, and the next GetInstance makes a new one.
void GRAPHIC_HDR_SYSTEM::SetInstance(GRAPHIC_HDR_SYSTEM *system)
{
    Instance = system;
}

// Reads the whole hook table, changes two entries and writes it back, so that the hooks of other
// subsystems survive.
void GRAPHIC_HDR_SYSTEM::ConnectToScreen()
{
    GRAPHIC_FRAME_HOOKS hooks = GRAPHIC_SCREEN::GetFrameHooks();
    hooks.BeginHdrScene = &BeginHdrSceneOfInstance;
    hooks.EndHdrScene = &EndHdrSceneOfInstance;
    GRAPHIC_SCREEN::SetFrameHooks(hooks);
}

// Clears a hook only while it is still this system's own, so a later replacement stays in place.
void GRAPHIC_HDR_SYSTEM::DisconnectFromScreen()
{
    GRAPHIC_FRAME_HOOKS hooks = GRAPHIC_SCREEN::GetFrameHooks();
    if (hooks.BeginHdrScene == &BeginHdrSceneOfInstance)
        hooks.BeginHdrScene = nullptr;
    if (hooks.EndHdrScene == &EndHdrSceneOfInstance)
        hooks.EndHdrScene = nullptr;
    GRAPHIC_SCREEN::SetFrameHooks(hooks);
    // Let go after the hooks are gone, since a hook still in place would make a new system through
    // GetInstance.
    Instance = nullptr;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_HDR_SYSTEM)

void GRAPHIC_HDR_SYSTEM::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_HDR_SYSTEM", sizeof(GRAPHIC_HDR_SYSTEM),
                        META_OBJECT::GetStaticMetaType());
}

void GRAPHIC_HDR_SYSTEM::RegisterMetaMembers(META_TYPE &type)
{
    const struct
    {
        const char *Name;
        REAL32 *Value;
    } setting_array[] = {{"MiddleGreyIntensity", &MiddleGreyIntensity},
                         {"GlowTreshold", &GlowTreshold},
                         {"FullGlow", &FullGlow},
                         {"IntensityAdaptationSpeed", &IntensityAdaptationSpeed},
                         {"MinimumIntensity", &MinimumIntensity},
                         {"MaximumIntensity", &MaximumIntensity}};
    // Each setting is registered by its address, so a value written through the meta system lands
    // in the static that ApplyParameters reads.
    for (const auto &setting : setting_array)
        type.AddStaticAttribute(setting.Name, setting.Value, GetStaticMetaTypeOf<REAL32>(), META_TEXT(),
                                META_ATTRIBUTE_StaticField);
}

REGISTER_MODULE_INIT(GRAPHIC_HDR_SYSTEM::ConnectToScreen, "GRAPHIC_HDR_SYSTEM", "MEMORY", "QOR_MEDIA");
REGISTER_MODULE_SHUTDOWN(GRAPHIC_HDR_SYSTEM::DisconnectFromScreen, "GRAPHIC_HDR_SYSTEM", "MEMORY",
                         "QOR_MEDIA");
