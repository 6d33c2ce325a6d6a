#pragma once

#include "KERNEL/COMMON/MATH/math_matrix_4x4.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator.h"

// The four corner offsets of a camera-facing quad as a 4 x 4 constant: with R and U the right
// and up axes of the current target's top camera, the rows -R - U, R - U, R + U and -R + U, each
// with w = 0; recomputed at each evaluation, the last result kept without a camera.
class GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_AXES_CONSTANT_EVALUATOR : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    // The last result.
    MATH_MATRIX_4X4 Result;

    // Kind 2, the zero matrix.
    GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_AXES_CONSTANT_EVALUATOR();

    // The rows from the camera's axes.
    const MATH_MATRIX_4X4 *GetMatrix4x4() override;
    // The rows from the axes given.
    void SetFromAxes(const MATH_VECTOR_3 &right, const MATH_VECTOR_3 &up);

    GRAPHIC_DECLARE_CLASS()
};
