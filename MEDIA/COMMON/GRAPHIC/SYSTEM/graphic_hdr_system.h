#pragma once

#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_fog_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_surface.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_to_texture_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_shader.h"

class GRAPHIC_RENDER_DYNAMIC_LIGHTING_PASS;

// The frame drawn in high dynamic range: the views draw into a floating-point scene target,
// then the scene's average luminance is measured, the eye's adaptation follows it over time,
// the bright parts are blurred into a glow, and scene and glow are tone-mapped into the back
// buffer. Every surface is sized once, from the current target at creation.
class GRAPHIC_HDR_SYSTEM : public META_OBJECT
{
public:
    // The effect file of the passes.
    static constexpr const char *EFFECT_FILE_NAME = "graphic_system_blit_hdr_to_screen.fx";
    // The number of entries of a sample table.
    static constexpr INT32 SAMPLE_COUNT = 16;
    // The number of surfaces of the luminance chain: 1, 4, 16 and 64 pixels square.
    static constexpr INT32 LUMINANCE_SURFACE_COUNT = 4;

    // Offsets (u, v) and weights (red, green, blue, alpha) of the effect's sample tables.
    struct SAMPLE_TABLE
    {
        REAL32 OffsetArray[SAMPLE_COUNT][2];
        REAL32 WeightArray[SAMPLE_COUNT][4];
    };

    // One corner of the full-screen quad: texture coordinates, then position.
    struct QUAD_VERTEX
    {
        REAL32 U, V;
        REAL32 X, Y, Z;
    };

    // The views draw into it: four half floats, the current target's size at creation.
    GRAPHIC_RENDER_TO_TEXTURE_TARGET_REF SceneTarget;
    // The scene at a quarter of its size, half floats.
    GRAPHIC_RENDER_SURFACE_REF ScaledSceneSurface;
    // The bright parts of the scaled scene, and the same blurred, 8-bit colour.
    GRAPHIC_RENDER_SURFACE_REF BrightPassSurface;
    GRAPHIC_RENDER_SURFACE_REF BlurredBrightPassSurface;
    // The bloom blurred across, then down into the glow, at an eighth of the scene's size.
    GRAPHIC_RENDER_SURFACE_REF BloomSurface;
    GRAPHIC_RENDER_SURFACE_REF GlowSurface;
    // The eye's luminance, one float in one pixel: the current one and the one before.
    GRAPHIC_RENDER_SURFACE_REF EyeLuminanceSurfaceArray[2];
    // The luminance chain, one float a pixel: 1 x 1, 4 x 4, 16 x 16, 64 x 64.
    GRAPHIC_RENDER_SURFACE_REF LuminanceSurfaceArray[LUMINANCE_SURFACE_COUNT];
    // Which eye-luminance surface is current.
    INT32 EyeLuminanceIndex;
    // The shader of the effect file.
    COUNTED_REF_TO_<GRAPHIC_FX_SHADER> EffectShader;
    // Draws the frame's lit nodes after the composition.
    COUNTED_REF_TO_<GRAPHIC_RENDER_FOG_PASS> FogPass;
    // Texture coordinates (2 floats at 0) then position (3 floats at 8), 20 bytes a vertex.
    HOST_DECLARATION_HANDLE VertexDeclaration;
    // The device generation the declaration was made under.
    UINT32 DeclarationGeneration;

    // The settings the effect receives.
    static REAL32 MiddleGreyIntensity;
    static REAL32 GlowTreshold;
    static REAL32 FullGlow;
    static REAL32 IntensityAdaptationSpeed;
    static REAL32 MinimumIntensity;
    static REAL32 MaximumIntensity;

    // The scene target and the surfaces sized from the current render target, the effect
    // shader and the fog pass, then LoadEffect.
    GRAPHIC_HDR_SYSTEM();
    // Releases the vertex declaration, unless its device is gone.
    ~GRAPHIC_HDR_SYSTEM() override;

    // Compiles the effect of its file name, sends the settings, lets the passes test no depth,
    // write none and cull nothing, makes the vertex declaration and fills both eye-luminance
    // surfaces with white, so that the eye adapts from 1; then lets the fog pass prepare itself.
    void LoadEffect();
    // Sends the six settings to the effect.
    void ApplyParameters();
    // The current target's render settings copied into the scene target, which is begun; the
    // dynamic-lighting pass files the nodes it lights into the scene target until the end.
    void BeginHdrScene();
    // Ends the scene target and runs the chain: scale down, measure, adapt, glow, compose
    // into the back buffer; the cached device states are unknown afterwards. Then the fog pass
    // draws the frame's lit opaque nodes, then its lit transparent nodes, over the composed
    // picture (the back buffer's depth cleared first), and the scene target lets them go.
    void EndHdrScene();
    // Draws a quad over the current render target, texture coordinates a at its bottom left
    // and b at its top right, shifted by half a pixel of the size surface.
    void DrawFullScreenQuad(const MATH_VECTOR_2 &a, const MATH_VECTOR_2 &b,
                            const GRAPHIC_RENDER_SURFACE &size_surface);

    // The eye-luminance surface now current.
    GRAPHIC_RENDER_SURFACE &GetCurrentEyeLuminanceSurface() const;

    // The 3 x 3 luminance start offsets (i / 3w, j / 3h), i outer, j inner, from -1 to 1; the
    // rest of the table zero.
    static void MakeLuminanceStartOffsets(INT32 width, INT32 height, SAMPLE_TABLE &table);
    // The 4 x 4 down-scale offsets ((c - 1.5) / w, (r - 1.5) / h), row by row.
    static void MakeDownScaleOffsets(INT32 width, INT32 height, SAMPLE_TABLE &table);
    // The 13 taps of a 5 x 5 Gaussian within distance 2, their weights summing to the multiplier.
    static void MakeGaussian5x5Table(INT32 width, INT32 height, REAL32 multiplier, SAMPLE_TABLE &table);
    // The horizontal bloom: the centre, then 7 taps to the right and their mirrors to the left,
    // weighted by a Gaussian of the deviation times the multiplier, alpha 1; entry 15 zero.
    static void MakeBloomTable(INT32 width, REAL32 deviation, REAL32 multiplier, SAMPLE_TABLE &table);
    // Moves each offset's u into v, for the vertical bloom.
    static void MoveOffsetsIntoV(SAMPLE_TABLE &table);

    // The system, made on first use.
    static GRAPHIC_HDR_SYSTEM *GetInstance();
    // Tells whether a system is held.
    static bool HasInstance();
    // Makes the system the held one (null for none), releasing the former one.
    static void SetInstance(GRAPHIC_HDR_SYSTEM *system);
    // Makes the frame's HDR steps begin and end the system's scene.
    static void ConnectToScreen();
    // Empties the hooks this class filled and lets go of the system.
    static void DisconnectFromScreen();

    GRAPHIC_DECLARE_CLASS()
    // Adds the six settings as class-wide attributes.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // The vertex declaration and the white eye-luminance surfaces.
    void MakeDeviceResources(HOST_DEVICE &device);
    // Runs every pass of the technique as a quad into the surface (the current target when
    // null), sized by the size surface.
    void RunTechnique(const char *technique_name, GRAPHIC_RENDER_SURFACE *surface, const MATH_VECTOR_2 &a,
                      const MATH_VECTOR_2 &b, const GRAPHIC_RENDER_SURFACE &size_surface);
    // The scene target's surface; null without one.
    GRAPHIC_RENDER_SURFACE *GetSceneSurface() const;
    // The steps of EndHdrScene.
    void ScaleDownScene();
    void MeasureLuminance();
    void AdaptEyeLuminance();
    void BuildGlow();
    void ComposeIntoBackBuffer();
    void DrawLitNodes();
    // The lighting calculator's dynamic-lighting pass; null without a calculator.
    static GRAPHIC_RENDER_DYNAMIC_LIGHTING_PASS *GetDynamicLightingPass();
    // Sets a texture, a float or a table on the effect by name.
    void SetTexture(const char *name, HOST_TEXTURE_HANDLE texture);
    void SetFloat(const char *name, REAL32 value);
    void SetOffsets(const char *name, const SAMPLE_TABLE &table);
    void SetWeights(const char *name, const SAMPLE_TABLE &table);
};

typedef COUNTED_REF_TO_<GRAPHIC_HDR_SYSTEM> GRAPHIC_HDR_SYSTEM_REF;
