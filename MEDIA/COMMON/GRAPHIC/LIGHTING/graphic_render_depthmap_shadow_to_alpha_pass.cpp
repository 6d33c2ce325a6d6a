/*
 * Narrows the base shadow pass to the alpha channel by adjusting the shaders its SetUp creates;
 * the drawing itself is inherited unchanged.
 */
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_depthmap_shadow_to_alpha_pass.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_ALPHA_PASS::GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_ALPHA_PASS()
{
    CheckFirstConstruction(this);
}

void GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_ALPHA_PASS::SetUp(
    GRAPHIC_DYNAMIC_LIGHT *light, GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_TARGET *shadow_target,
    GRAPHIC_TEXTURE *projector_texture, GRAPHIC_1D_TEXTURE *attenuation_texture)
{
    // Must come first: it replaces both shaders with new ones, so channel settings made earlier
    // would be lost, and before the first set-up the loop would meet null pointers.
    GRAPHIC_RENDER_DEPTHMAP_SHADOW_PASS::SetUp(light, shadow_target, projector_texture, attenuation_texture);
    for (GRAPHIC_GPU_SHADER *shader : {DynamicMeshShader.Get(), StaticMeshShader.Get()})
    {
        shader->RenderRedColor = false;
        shader->RenderGreenColor = false;
        shader->RenderBlueColor = false;
        shader->RenderAlphaColor = true;
        shader->AlphaTest = true;
    }
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_ALPHA_PASS)

void GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_ALPHA_PASS::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_ALPHA_PASS",
                        sizeof(GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_ALPHA_PASS),
                        GRAPHIC_RENDER_DEPTHMAP_SHADOW_PASS::GetStaticMetaType());
}
