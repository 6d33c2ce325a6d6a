#pragma once

#include "KERNEL/COMMON/SPATIAL/spatial_reference.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_texture_projection_matrix_constant_evaluator.h"

// Places a sun camera over the ground below the top camera and answers its projective-texture
// matrix: the ray straight down from the top camera hits the current world at P, the sun
// camera looks at P from P + H x light_distance, H the unit half angle of the camera's axis and
// the unit light position. Without a hit the sun camera stays where it was; without a sun
// camera it answers null.
class GRAPHIC_SHADER_FAKE_SUNLIGHT_HALFANGLE_CONSTANT_EVALUATOR : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    COUNTED_REF_TO_<GRAPHIC_TEXTURE_PROJECTION_MATRIX_CONSTANT_EVALUATOR> TextureProjection;
    SPATIAL_CAMERA_REF SunCamera;

    // Kind 1, no sun camera.
    GRAPHIC_SHADER_FAKE_SUNLIGHT_HALFANGLE_CONSTANT_EVALUATOR();
    // Kind 2, the sun camera and its texture projection with the coordinate choice.
    GRAPHIC_SHADER_FAKE_SUNLIGHT_HALFANGLE_CONSTANT_EVALUATOR(SPATIAL_CAMERA *camera, bool it_normalizes);
    ~GRAPHIC_SHADER_FAKE_SUNLIGHT_HALFANGLE_CONSTANT_EVALUATOR() override = default;

    // Places the sun camera, then answers its projection.
    const MATH_MATRIX_4X4 *GetMatrix4x4() override;

    // Releases the configuration watchers; the next evaluation makes them anew. Run at shutdown.
    static void ReleaseConfigurationWatchers();

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the class is declared by name only.
    static void RegisterMetaMembers(META_TYPE &) {}
};
