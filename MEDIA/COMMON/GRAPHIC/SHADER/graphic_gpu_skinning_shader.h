#pragma once

#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_dynamic_gpu_shader.h"

// A dynamic GPU shader for skins: its first texture is filtered by mode 1, the drawable skins
// itself on the processor and the lighting is computed at every draw.
class GRAPHIC_GPU_SKINNING_SHADER : public GRAPHIC_DYNAMIC_GPU_SHADER
{
public:
    // The dynamic GPU shader's defaults.
    GRAPHIC_GPU_SKINNING_SHADER();

    // Sets texture 0's minification filter to 1, updates the mesh's CPU-write vertices, has the
    // lighting computed, applies the states and draws the mesh.
    void Render(GRAPHIC_MESH &mesh) override;

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the class has no attribute.
    static void RegisterMetaMembers(META_TYPE &) {}
};
