#pragma once

#include "KERNEL/COMMON/SPATIAL/spatial_reference.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator.h"

// The first frustum plane (normal n, distance d) of a light's camera as (n.x, n.y, n.z, -d);
// without a camera the last result.
class GRAPHIC_LIGHT_CLIP_PLANE_CONSTANT_EVALUATOR : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    SPATIAL_PERSPECTIVE_CAMERA_REF LightCamera;
    // The last result.
    MATH_VECTOR_4 Result;

    // Kind 1, no camera, the result zero.
    GRAPHIC_LIGHT_CLIP_PLANE_CONSTANT_EVALUATOR();
    // Kind 1, the light's camera.
    explicit GRAPHIC_LIGHT_CLIP_PLANE_CONSTANT_EVALUATOR(SPATIAL_PERSPECTIVE_CAMERA *camera);
    ~GRAPHIC_LIGHT_CLIP_PLANE_CONSTANT_EVALUATOR() override = default;

    // Reads the camera's first plane.
    const MATH_VECTOR_4 *GetVector4() override;

    GRAPHIC_DECLARE_CLASS()
    // Registers LightCamera, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
