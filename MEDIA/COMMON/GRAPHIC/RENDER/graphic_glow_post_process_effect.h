#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_box_filter_post_process_effect.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_high_pass_filter_post_process_effect.h"

// The glow: a high-pass of the input drawn into the box filter's input, blurred into the blur
// target, then the stages that add the blur to the input, one program pair per stage.
class GRAPHIC_GLOW_POST_PROCESS_EFFECT : public GRAPHIC_POST_PROCESS_EFFECT
{
public:
    // The two filters Initialize makes.
    GRAPHIC_HIGH_PASS_FILTER_POST_PROCESS_EFFECT_REF HighPassFilter;
    GRAPHIC_BOX_FILTER_POST_PROCESS_EFFECT_REF BoxFilter;
    // One vertex program and one pixel shader per stage; the programs' count is the stage count.
    PRIMITIVE_ARRAY_OF_<GRAPHIC_VERTEX_PROGRAM_REF> VertexProgramArray;
    PRIMITIVE_ARRAY_OF_<GRAPHIC_PIXEL_SHADER_REF> PixelShaderArray;
    // The target the box filter blurs into.
    GRAPHIC_RENDER_TO_TEXTURE_TARGET_REF BlurTarget;

    // The factor of the size handed to the box filter; 1.0.
    static REAL32 TextureSizeScale;
    // The blur amount handed to the box filter, across and down; 2.
    static UINT32 BoxFilterBlurAmount;

    // Ready, no filters, no stages.
    GRAPHIC_GLOW_POST_PROCESS_EFFECT();

    // Makes the two filters: the high-pass one reads the glow's input and is set up for
    // (0, 640, 480), the box filter for the blur amount twice and the size times the scale.
    void Initialize(INT32 width, INT32 height);
    // The high-pass into the box filter's input, the blur into the blur target, the caches
    // forgotten, then the stages: all but the last over the blur target on samplers 0 to 3, the
    // last over the input on sampler 0; the second stage adds; depth off meanwhile.
    void Apply() override;

    GRAPHIC_DECLARE_CLASS()
    // Registers the static TextureSizeScale and BoxFilterBlurAmount.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // Binds the stage's vertex program and pixel shader, those it has.
    void BindStage(INT32 stage_index);
};
