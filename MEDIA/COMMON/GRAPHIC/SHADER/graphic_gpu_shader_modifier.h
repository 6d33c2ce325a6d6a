#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

class GRAPHIC_GPU_SHADER;

// Adjusts a GPU shader's depth test, blending and pixel shader choice, each as its flag says.
class GRAPHIC_GPU_SHADER_MODIFIER : public META_OBJECT
{
public:
    // Picks the pixel shader from the blend value and the opacity.
    bool ItSelectsPixelShader;
    // Sets the blending from the blend value and the two functions.
    bool ItOverridesBlending;
    // Puts back the blending the shader was read with.
    bool ItRestoresBlending;
    // Sets the depth test from the depth-test value.
    bool ItOverridesDepthTest;
    bool DepthTest;
    bool Blend;
    REAL32 Opacity;
    INT32 SourceBlendFunction;
    INT32 DestinationBlendFunction;

    // Every flag off; the values unset (zero here).
    GRAPHIC_GPU_SHADER_MODIFIER();

    // Applies to the shader, in order: the depth test, the restored blending, the overridden
    // blending, then the pixel shader choice (1 when blending, 0 at opacity 1, else kept).
    virtual void ApplyTo(GRAPHIC_GPU_SHADER &shader) const;

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the type carries its name only.
    static void RegisterMetaMembers(META_TYPE &) {}
};
