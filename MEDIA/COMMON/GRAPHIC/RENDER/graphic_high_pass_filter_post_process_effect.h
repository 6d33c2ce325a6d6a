#pragma once

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_post_process_effect.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_pixel_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_vertex_program.h"

// The stage that keeps the bright parts of its input: one program pair over the input on
// sampler 0.
class GRAPHIC_HIGH_PASS_FILTER_POST_PROCESS_EFFECT : public GRAPHIC_POST_PROCESS_EFFECT
{
public:
    // The programs of the stage.
    GRAPHIC_VERTEX_PROGRAM_REF VertexProgram;
    GRAPHIC_PIXEL_SHADER_REF PixelShader;

    // Ready, no programs.
    GRAPHIC_HIGH_PASS_FILTER_POST_PROCESS_EFFECT();

    // Sets the filter up; nothing to set up.
    virtual void Initialize(INT32 threshold, INT32 width, INT32 height);
    // Depth off; the programs bound; the input noted on sampler 0, then forgotten; depth on.
    void Apply() override;

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the filter has no attribute.
    static void RegisterMetaMembers(META_TYPE &) {}
};

typedef COUNTED_REF_TO_<GRAPHIC_HIGH_PASS_FILTER_POST_PROCESS_EFFECT>
    GRAPHIC_HIGH_PASS_FILTER_POST_PROCESS_EFFECT_REF;
