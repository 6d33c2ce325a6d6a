/*
 * Runs the glow in steps linked by render targets: the high-pass filter is applied into the box
 * filter's input, the box filter into BlurTarget, and the stages then work from BlurTarget and
 * Input. Initialize has to come before Apply for the filters to exist, and it sets neither
 * BlurTarget nor the program arrays. A null filter or target skips the step that needs it, and the
 * remaining steps still run.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_glow_post_process_effect.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"

REAL32 GRAPHIC_GLOW_POST_PROCESS_EFFECT::TextureSizeScale = 1.0f;
UINT32 GRAPHIC_GLOW_POST_PROCESS_EFFECT::BoxFilterBlurAmount = 2;

GRAPHIC_GLOW_POST_PROCESS_EFFECT::GRAPHIC_GLOW_POST_PROCESS_EFFECT()
{
    CheckFirstConstruction(this);
    ItIsReady = 1;
}

void GRAPHIC_GLOW_POST_PROCESS_EFFECT::Initialize(INT32 width, INT32 height)
{
    HighPassFilter = new GRAPHIC_HIGH_PASS_FILTER_POST_PROCESS_EFFECT;
    BoxFilter = new GRAPHIC_BOX_FILTER_POST_PROCESS_EFFECT;
    // Hands over the Input held at this moment, so Input must be set before Initialize; a later
    // change does not reach the filter.
    HighPassFilter->Input = Input;
    HighPassFilter->Initialize(0, 640, 480);
    // The casts drop the fraction: a width of 641 at a scale of 0.5 gives 320.
    BoxFilter->Initialize(INT32(BoxFilterBlurAmount), INT32(BoxFilterBlurAmount),
                          INT32(REAL32(width) * TextureSizeScale), INT32(REAL32(height) * TextureSizeScale));
}

void GRAPHIC_GLOW_POST_PROCESS_EFFECT::BindStage(INT32 stage_index)
{
    if (!VertexProgramArray[stage_index].IsNull())
        VertexProgramArray[stage_index]->BindVertexProgram();
    // The stage count comes from the vertex programs, so the pixel shader array may be shorter and
    // needs its own bound check.
    if (stage_index < PixelShaderArray.GetItemCount() && !PixelShaderArray[stage_index].IsNull())
        PixelShaderArray[stage_index]->BindPixelShader();
}

void GRAPHIC_GLOW_POST_PROCESS_EFFECT::Apply()
{
    if (!BoxFilter.IsNull() && !BoxFilter->Input.IsNull() && !HighPassFilter.IsNull())
    {
        BoxFilter->Input->Begin();
        HighPassFilter->Apply();
        BoxFilter->Input->End();
    }
    if (!BlurTarget.IsNull() && !BoxFilter.IsNull())
    {
        BlurTarget->Begin();
        BoxFilter->Apply();
        BlurTarget->End();
    }
    InvalidateCachedDeviceStates();
    TurnDepthOff();
    const INT32 stage_count = VertexProgramArray.GetItemCount();
    if (!BlurTarget.IsNull())
        NoteTextureSets(*BlurTarget, 0, 3);
    // Stops one short of the last stage: with three stages, 0 and 1 run here, and 2 runs below
    // with additive blending still on.
    for (INT32 stage_index = 0; stage_index + 1 < stage_count; ++stage_index)
    {
        if (stage_index == 1)
            TurnAdditiveBlendingOn();
        BindStage(stage_index);
    }
    if (!BlurTarget.IsNull())
        ForgetTextureSets(*BlurTarget, 0, 3);
    if (stage_count > 0)
    {
        // With two stages the loop only reaches stage 0, so blending for stage 1 has to be turned
        // on here.
        if (stage_count == 2)
            TurnAdditiveBlendingOn();
        if (!Input.IsNull())
            NoteTextureSets(*Input, 0, 0);
        BindStage(stage_count - 1);
        if (!Input.IsNull())
            ForgetTextureSets(*Input, 0, 0);
    }
    TurnBlendingOff();
    TurnDepthOn();
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_GLOW_POST_PROCESS_EFFECT)

void GRAPHIC_GLOW_POST_PROCESS_EFFECT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_GLOW_POST_PROCESS_EFFECT", sizeof(GRAPHIC_GLOW_POST_PROCESS_EFFECT),
                        GRAPHIC_POST_PROCESS_EFFECT::GetStaticMetaType());
}

void GRAPHIC_GLOW_POST_PROCESS_EFFECT::RegisterMetaMembers(META_TYPE &type)
{
    type.AddStaticAttribute("TextureSizeScale", &TextureSizeScale, GetStaticMetaTypeOf<REAL32>(), META_TEXT(),
                            META_ATTRIBUTE_StaticField);
    type.AddStaticAttribute("BoxFilterBlurAmount", &BoxFilterBlurAmount, GetStaticMetaTypeOf<UINT32>(),
                            META_TEXT(), META_ATTRIBUTE_StaticField);
}
