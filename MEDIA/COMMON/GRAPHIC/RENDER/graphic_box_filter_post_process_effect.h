#pragma once

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_post_process_effect.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_pixel_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_vertex_program.h"

// The blur stage: its input on samplers 0 to 3, one program pair, and the constants filled once
// per sample of each pass, the samples after the first added to the first.
class GRAPHIC_BOX_FILTER_POST_PROCESS_EFFECT : public GRAPHIC_POST_PROCESS_EFFECT
{
public:
    // The programs of the stage.
    GRAPHIC_VERTEX_PROGRAM_REF VertexProgram;
    GRAPHIC_PIXEL_SHADER_REF PixelShader;
    // The number of passes and of samples per pass; 0 until the caller sets them.
    INT32 PassCount;
    INT32 SampleCount;
    // The set-up last given: the blur amounts across and down and the size of the blurred image.
    INT32 HorizontalBlurAmount;
    INT32 VerticalBlurAmount;
    INT32 Width;
    INT32 Height;

    // Ready, no programs, no pass, no set-up.
    GRAPHIC_BOX_FILTER_POST_PROCESS_EFFECT();

    // Keeps the set-up.
    virtual void Initialize(INT32 horizontal_blur_amount, INT32 vertical_blur_amount, INT32 width,
                            INT32 height);
    // Depth off; the input noted on samplers 0 to 3; the programs bound; per pass and sample the
    // constants filled, additive blending on from the second sample; the samplers forgotten;
    // depth on, blending off.
    void Apply() override;

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the filter has no attribute.
    static void RegisterMetaMembers(META_TYPE &) {}
};

typedef COUNTED_REF_TO_<GRAPHIC_BOX_FILTER_POST_PROCESS_EFFECT> GRAPHIC_BOX_FILTER_POST_PROCESS_EFFECT_REF;
