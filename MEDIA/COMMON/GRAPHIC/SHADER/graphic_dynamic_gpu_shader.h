#pragma once

#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gpu_shader.h"

// A GPU shader for moving objects: the drawable brings its CPU-write vertices up to date, and
// the lighting calculator computes for the drawn object's position unless its last computation
// was at that position and in this shader's mode.
class GRAPHIC_DYNAMIC_GPU_SHADER : public GRAPHIC_GPU_SHADER
{
public:
    // Whether the vertex program's constants hold a light-probe evaluator (of exactly that
    // type): the lighting calculator's mode. Found after a read only.
    bool ItHasLightProbeEvaluator;

    // The GPU shader's defaults, no light-probe evaluator.
    GRAPHIC_DYNAMIC_GPU_SHADER();

    // Updates the mesh's CPU-write vertices, has the lighting computed when the object moved,
    // applies the states and draws the mesh.
    void Render(GRAPHIC_MESH &mesh) override;
    // Looks for an evaluator of exactly the light-probe type among the vertex program's
    // constants.
    void FindLightProbeEvaluator();

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the class has no attribute; reading finds the light-probe evaluator.
    static void RegisterMetaMembers(META_TYPE &) {}

protected:
    // The drawn object's position: the translation of the current target's world matrix.
    static MATH_VECTOR_3 GetDrawnPosition();
    // The lighting calculator's mode of this shader.
    UINT8 GetLightingMode() const { return ItHasLightProbeEvaluator ? 1 : 0; }
};
