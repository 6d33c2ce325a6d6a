#pragma once

#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gpu_shader.h"

// A GPU shader that draws exactly like the GPU shader; pool files name it for static geometry.
class GRAPHIC_STATIC_GPU_SHADER : public GRAPHIC_GPU_SHADER
{
public:
    // The GPU shader's defaults.
    GRAPHIC_STATIC_GPU_SHADER();

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the class has no attribute.
    static void RegisterMetaMembers(META_TYPE &) {}
};
