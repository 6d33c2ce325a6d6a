/*
 * Supplies a shader constant with the four corner offsets of a camera-facing quad, built from the
 * axes of the current render target's top camera at each request and kept in a member matrix whose
 * address is handed out.
 */
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_billboard_axes_constant_evaluator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_camera.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"

#include <cstring>

GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_AXES_CONSTANT_EVALUATOR::
    GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_AXES_CONSTANT_EVALUATOR()
{
    EvaluationType = KIND_Matrix4x4;
    std::memset(&Result, 0, sizeof(Result));
}

const MATH_MATRIX_4X4 *GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_AXES_CONSTANT_EVALUATOR::GetMatrix4x4()
{
    const SPATIAL_CAMERA *camera = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().GetTopCamera();
    if (camera != nullptr)
    {
        // The camera's own matrix (camera to world): its first two rows are its right and up axes.
        const MATH_MATRIX_4X4 &matrix = camera->InverseObserverMatrix.Value;
        SetFromAxes(MATH_VECTOR_3(matrix.Element[0][0], matrix.Element[0][1], matrix.Element[0][2]),
                    MATH_VECTOR_3(matrix.Element[1][0], matrix.Element[1][1], matrix.Element[1][2]));
    }
    // The pointer leads to the member, so the next evaluation overwrites what an earlier caller
    // received.
    return &Result;
}

void GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_AXES_CONSTANT_EVALUATOR::SetFromAxes(const MATH_VECTOR_3 &right,
                                                                            const MATH_VECTOR_3 &up)
{
    // The corners run round the quad: right (1, 0, 0) and up (0, 1, 0) give (-1, -1, 0), (1, -1,
    // 0), (1, 1, 0) and (-1, 1, 0). Each offset spans a full axis to either side, so unit axes
    // make a quad two units wide.
    const MATH_VECTOR_3 row_table[4] = {-right - up, right - up, right + up, -right + up};
    for (INT32 row = 0; row < 4; ++row)
    {
        Result.Element[row][0] = row_table[row].X;
        Result.Element[row][1] = row_table[row].Y;
        Result.Element[row][2] = row_table[row].Z;
        Result.Element[row][3] = 0.0f;
    }
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_AXES_CONSTANT_EVALUATOR)

void GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_AXES_CONSTANT_EVALUATOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_AXES_CONSTANT_EVALUATOR",
                        sizeof(GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_AXES_CONSTANT_EVALUATOR),
                        GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType());
}
