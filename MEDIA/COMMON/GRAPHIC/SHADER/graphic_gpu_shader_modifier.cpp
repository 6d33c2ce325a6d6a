/*
 * Changes a GPU shader's blending, depth test and pixel shader index according to independent
 * flags, writing straight into the shader's fields. The steps run in a fixed order, so an override
 * wins over a restore when both are set.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gpu_shader_modifier.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gpu_shader.h"

GRAPHIC_GPU_SHADER_MODIFIER::GRAPHIC_GPU_SHADER_MODIFIER()
    : ItSelectsPixelShader(false), ItOverridesBlending(false), ItRestoresBlending(false),
      ItOverridesDepthTest(false), DepthTest(false), Blend(false), Opacity(0.0f), SourceBlendFunction(0),
      DestinationBlendFunction(0)
{
    CheckFirstConstruction(this);
}

void GRAPHIC_GPU_SHADER_MODIFIER::ApplyTo(GRAPHIC_GPU_SHADER &shader) const
{
    if (ItOverridesDepthTest)
        shader.DepthTest = DepthTest;
    if (ItRestoresBlending)
    {
        shader.Blend = shader.SavedBlend;
        shader.BlendIsSubtractive = shader.SavedBlendIsSubtractive;
        shader.SourceBlendFunction = shader.SavedSourceBlendFunction;
        shader.DestinationBlendFunction = shader.SavedDestinationBlendFunction;
    }
    // Subtractive blending isn't touched here: it keeps the restored value if the step above ran,
    // or else the shader's current one.
    if (ItOverridesBlending)
    {
        shader.Blend = Blend;
        shader.SourceBlendFunction = decltype(shader.SourceBlendFunction)(SourceBlendFunction);
        shader.DestinationBlendFunction = decltype(shader.DestinationBlendFunction)(DestinationBlendFunction);
    }
    if (ItSelectsPixelShader)
    {
        // Tests the modifier's own Blend, even when blending isn't overridden. With Blend false,
        // opacity 1 selects entry 0, while 0.5 keeps the current index.
        if (Blend)
            shader.CurrentPixelShaderIndex = 1;
        else if (Opacity == 1.0f)
            shader.CurrentPixelShaderIndex = 0;
    }
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_GPU_SHADER_MODIFIER)

void GRAPHIC_GPU_SHADER_MODIFIER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_GPU_SHADER_MODIFIER", sizeof(GRAPHIC_GPU_SHADER_MODIFIER),
                        META_OBJECT::GetStaticMetaType());
}
