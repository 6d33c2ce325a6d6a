/*
 * Runs a blur stage whose work is set by the pass and sample counts. Initialize records the
 * set-up, the caller supplies programs and counts, and Apply brackets its loops with state changes
 * that it undoes at the end. A null input, vertex program or pixel shader is skipped, not treated
 * as an error.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_box_filter_post_process_effect.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

GRAPHIC_BOX_FILTER_POST_PROCESS_EFFECT::GRAPHIC_BOX_FILTER_POST_PROCESS_EFFECT()
    : PassCount(0), SampleCount(0), HorizontalBlurAmount(0), VerticalBlurAmount(0), Width(0), Height(0)
{
    CheckFirstConstruction(this);
    ItIsReady = 1;
}

void GRAPHIC_BOX_FILTER_POST_PROCESS_EFFECT::Initialize(INT32 horizontal_blur_amount,
                                                        INT32 vertical_blur_amount, INT32 width, INT32 height)
{
    // Only recorded here; PassCount and SampleCount stay as the caller set them.
    HorizontalBlurAmount = horizontal_blur_amount;
    VerticalBlurAmount = vertical_blur_amount;
    Width = width;
    Height = height;
}

void GRAPHIC_BOX_FILTER_POST_PROCESS_EFFECT::Apply()
{
    TurnDepthOff();
    if (!Input.IsNull())
        NoteTextureSets(*Input, 0, 3);
    if (!VertexProgram.IsNull())
        VertexProgram->BindVertexProgram();
    if (!PixelShader.IsNull())
        PixelShader->BindPixelShader();
    // With the constructor's counts of 0 the body never runs; 2 passes of 3 samples fill the
    // constants 6 times.
    for (INT32 pass_index = 0; pass_index < PassCount; ++pass_index)
    {
        for (INT32 sample_index = 0; sample_index < SampleCount; ++sample_index)
        {
            if (sample_index > 0)
                TurnAdditiveBlendingOn();
            if (!VertexProgram.IsNull())
                VertexProgram->FillConstants();
        }
    }
    // The same range as was noted above, so that no sampler keeps the input on record.
    if (!Input.IsNull())
        ForgetTextureSets(*Input, 0, 3);
    TurnDepthOn();
    TurnBlendingOff();
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_BOX_FILTER_POST_PROCESS_EFFECT)

void GRAPHIC_BOX_FILTER_POST_PROCESS_EFFECT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_BOX_FILTER_POST_PROCESS_EFFECT",
                        sizeof(GRAPHIC_BOX_FILTER_POST_PROCESS_EFFECT),
                        GRAPHIC_POST_PROCESS_EFFECT::GetStaticMetaType());
}
