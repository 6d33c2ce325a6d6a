#pragma once

#include "KERNEL/COMMON/SPATIAL/spatial_reference.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator.h"

// Projects world positions into a texture seen by its own camera: the camera's observer-projection
// matrix times the texture mapping, into [0, 1] on all three axes when NormalizeTextureCoordinates
// is set, else into the pixels of the camera's viewport (y downward, half-pixel centres, depth
// scaled by DepthRange). Without a camera it answers null.
class GRAPHIC_TEXTURE_PROJECTION_MATRIX_CONSTANT_EVALUATOR : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    SPATIAL_CAMERA_REF Camera;
    // The last result.
    MATH_MATRIX_4X4 Result;
    bool NormalizeTextureCoordinates;
    REAL32 DepthRange;

    // Kind 1, no camera, pixel coordinates, depth range 0.
    GRAPHIC_TEXTURE_PROJECTION_MATRIX_CONSTANT_EVALUATOR();
    // Kind 2, the camera, the coordinate choice, depth range 0.
    GRAPHIC_TEXTURE_PROJECTION_MATRIX_CONSTANT_EVALUATOR(SPATIAL_CAMERA *camera, bool it_normalizes);
    ~GRAPHIC_TEXTURE_PROJECTION_MATRIX_CONSTANT_EVALUATOR() override = default;

    // Equal to another texture projection of the same camera object and attributes.
    bool IsEqual(const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const override;
    // Computes the projection.
    const MATH_MATRIX_4X4 *GetMatrix4x4() override;

    GRAPHIC_DECLARE_CLASS()
    // Registers Camera, NormalizeTextureCoordinates and DepthRange, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
