/*
 * Gives image effects their input target and the shared device-state switches they use while
 * setting up a stage. Depth and the blend switch go through the render-state cache, while the
 * blend functions go straight to the device. The switches are static and change global device
 * state, so they last beyond the effect that called them until something sets them again.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_post_process_effect.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

GRAPHIC_POST_PROCESS_EFFECT::GRAPHIC_POST_PROCESS_EFFECT() : ItIsReady(0)
{
    CheckFirstConstruction(this);
}

void GRAPHIC_POST_PROCESS_EFFECT::CreateTarget(INT32 width, INT32 height)
{
    // The new target replaces the former input; its viewport counts are set right after
    // construction, before anything here uses it.
    Input = new GRAPHIC_RENDER_TO_TEXTURE_TARGET;
    Input->ViewportXPixelCount.SetValue(width);
    Input->ViewportYPixelCount.SetValue(height);
}

void GRAPHIC_POST_PROCESS_EFFECT::TurnDepthOff()
{
    GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
    SetCachedRenderState(cache.ZEnable, HOST_RENDER_STATE_Z_ENABLE, 0);
    SetCachedRenderState(cache.ZWrite, HOST_RENDER_STATE_Z_WRITE_ENABLE, 0);
}

void GRAPHIC_POST_PROCESS_EFFECT::TurnDepthOn()
{
    GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
    SetCachedRenderState(cache.ZEnable, HOST_RENDER_STATE_Z_ENABLE, 1);
    SetCachedRenderState(cache.ZWrite, HOST_RENDER_STATE_Z_WRITE_ENABLE, 1);
}

void GRAPHIC_POST_PROCESS_EFFECT::TurnAdditiveBlendingOn()
{
    SetCachedRenderState(GRAPHIC_RENDER_STATE_CACHE::Get().AlphaBlending,
                         HOST_RENDER_STATE_ALPHA_BLEND_ENABLE, 1);
    // Without a device only the cached switch is handled. Both factors are one, so the result is
    // source plus destination: 0.25 drawn over 0.5 gives 0.75.
    if (HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice())
    {
        device->SetRenderState(HOST_RENDER_STATE_SOURCE_BLEND, HOST_BLEND_ONE);
        device->SetRenderState(HOST_RENDER_STATE_DESTINATION_BLEND, HOST_BLEND_ONE);
    }
}

void GRAPHIC_POST_PROCESS_EFFECT::TurnBlendingOff()
{
    // The blend functions stay as they were; only the switch changes.
    SetCachedRenderState(GRAPHIC_RENDER_STATE_CACHE::Get().AlphaBlending,
                         HOST_RENDER_STATE_ALPHA_BLEND_ENABLE, 0);
}

void GRAPHIC_POST_PROCESS_EFFECT::NoteTextureSets(GRAPHIC_RENDER_TO_TEXTURE_TARGET &target, INT32 first_stage,
                                                  INT32 last_stage)
{
    // Both ends are included: stages 1 to 3 note three sets, and a last stage below the first
    // notes none.
    for (INT32 stage = first_stage; stage <= last_stage; ++stage)
        target.NoteTextureSet(stage);
}

void GRAPHIC_POST_PROCESS_EFFECT::ForgetTextureSets(GRAPHIC_RENDER_TO_TEXTURE_TARGET &target,
                                                    INT32 first_stage, INT32 last_stage)
{
    for (INT32 stage = first_stage; stage <= last_stage; ++stage)
        target.ForgetTextureSet(stage);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_POST_PROCESS_EFFECT)

void GRAPHIC_POST_PROCESS_EFFECT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_POST_PROCESS_EFFECT", sizeof(GRAPHIC_POST_PROCESS_EFFECT),
                        META_OBJECT::GetStaticMetaType());
}
