#pragma once

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_post_process_effect.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_pixel_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_vertex_program.h"

// The stage that weighs four samples of its input: one program pair over the input on samplers
// 0 to 3.
class GRAPHIC_CONVOLUTION_FILTER_POST_PROCESS_EFFECT : public GRAPHIC_POST_PROCESS_EFFECT
{
public:
    // The vertex program the stage binds.
    GRAPHIC_VERTEX_PROGRAM_REF VertexProgram;
    // A second program of the filter; Apply does not bind it.
    GRAPHIC_VERTEX_PROGRAM_REF SecondVertexProgram;
    // The pixel shader the stage binds.
    GRAPHIC_PIXEL_SHADER_REF PixelShader;

    // Ready, no programs.
    GRAPHIC_CONVOLUTION_FILTER_POST_PROCESS_EFFECT();

    // Sets the filter up; nothing to set up.
    virtual void Initialize(INT32 kernel_size, INT32 width, INT32 height);
    // Depth off; the programs bound; the input noted on samplers 0 to 3, then forgotten on
    // them; depth on.
    void Apply() override;

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the filter has no attribute.
    static void RegisterMetaMembers(META_TYPE &) {}
};
