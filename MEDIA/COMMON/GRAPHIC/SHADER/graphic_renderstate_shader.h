#pragma once

#include "KERNEL/COMMON/MATH/math_vector_4.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_alpha_test_function.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_face_culling_mode.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_blend_function.h"

// The shader that owns a material's fixed-function device states: alpha testing, blending,
// face culling, fog, depth writing and testing, the colour write mask and the depth bias.
// Applying them sends each state only when it differs from the graphic system's render-state
// cache, except the blend factors, sent at every application with blending on.
class GRAPHIC_RENDERSTATE_SHADER : public GRAPHIC_SHADER
{
public:
    bool AlphaTest;
    // HasBlending answers it.
    bool Blend;
    // Stored and copied; not applied.
    bool SeparateAlphaBlend;
    // Reverse subtraction instead of addition.
    bool BlendIsSubtractive;
    // Blend and BlendIsSubtractive as read from a stream.
    bool SavedBlend;
    bool SavedBlendIsSubtractive;
    bool FaceCulling;
    bool Fog;
    bool DepthWrite;
    bool DepthTest;
    bool RenderRedColor;
    bool RenderGreenColor;
    bool RenderBlueColor;
    bool RenderAlphaColor;
    // Depth bias on.
    bool PolygonOffset;
    // The alpha test reference, 0 to 1.
    REAL32 AlphaReferenceValue;
    GRAPHIC_ALPHA_TEST_FUNCTION AlphaTestFunction;
    GRAPHIC_FACE_CULLING_MODE FaceCullingMode;
    // 0 equal, 1 less or equal; set by code only.
    INT32 DepthFunction;
    GRAPHIC_BLEND_FUNCTION SourceBlendFunction;
    GRAPHIC_BLEND_FUNCTION DestinationBlendFunction;
    // Stored and copied; not applied.
    GRAPHIC_BLEND_FUNCTION SourceAlphaBlendFunction;
    GRAPHIC_BLEND_FUNCTION DestinationAlphaBlendFunction;
    // The blend functions as read from a stream.
    GRAPHIC_BLEND_FUNCTION SavedSourceBlendFunction;
    GRAPHIC_BLEND_FUNCTION SavedDestinationBlendFunction;
    // The depth bias in units of 2^-24.
    INT32 PolygonOffsetAmount;

    // No alpha test, no blending (source alpha, one minus source alpha), clockwise faces
    // culled, no fog, depth written and tested less or equal, every colour written, no bias;
    // the saved fields as the live ones.
    GRAPHIC_RENDERSTATE_SHADER();
    ~GRAPHIC_RENDERSTATE_SHADER() override = default;

    // Answers Blend.
    bool HasBlending() const override { return Blend; }
    // Answers AlphaTest.
    bool HasAlphaTest() const override { return AlphaTest; }
    // Applies the render states.
    void ApplyStates(GRAPHIC_SHADER_INFORMATION &) override { ApplyRenderStates(); }
    // Copies the other render-state shader's states (not the saved blend functions, nor the
    // base shader's fields); nothing from a shader of another kind.
    void CopyFrom(const GRAPHIC_SHADER &other) override;
    // Tells whether the shader draws without blending.
    virtual bool IsOpaque() const { return !HasBlending(); }

    // Sends the states that differ from the render-state cache to the device.
    void ApplyRenderStates();
    // Takes the blending fields as read into the saved ones.
    void SaveBlending();

    // The fog colour the shaders send, from "RENDERING\FOG\color" (0, 0, 0, 255 without it).
    static const MATH_VECTOR_4 &GetFogColor();
    // Drops the fog-colour watcher; the next application makes it again.
    static void ReleaseConfigurationWatchers();

    GRAPHIC_DECLARE_CLASS()
    // Registers the states, persistent, from AlphaTest to PolygonOffsetAmount.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // The steps of ApplyRenderStates.
    void ApplyAlphaTest() const;
    void ApplyBlending() const;
    void ApplyFaceCulling() const;
    void ApplyFog() const;
    void ApplyDepth() const;
    void ApplyColorWriteMask() const;
    void ApplyDepthBias() const;
};
