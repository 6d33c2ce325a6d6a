/*
 * Computes a 3x3 matrix for turning normals from the state of the current render target.
 * MatrixType chooses between the top camera's matrix and a block of the world matrix. Both are
 * copied into Result, and the caller receives the address of that member, so the next successful
 * evaluation overwrites what an earlier one returned.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_normal_matrix_constant_evaluator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_camera.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"

// Selector 0 matches neither case of GetMatrix3x3, so the evaluator answers null until MatrixType
// is set.
GRAPHIC_SHADER_NORMAL_MATRIX_CONSTANT_EVALUATOR::GRAPHIC_SHADER_NORMAL_MATRIX_CONSTANT_EVALUATOR()
    : GRAPHIC_SHADER_NORMAL_MATRIX_CONSTANT_EVALUATOR(0)
{
}

GRAPHIC_SHADER_NORMAL_MATRIX_CONSTANT_EVALUATOR::GRAPHIC_SHADER_NORMAL_MATRIX_CONSTANT_EVALUATOR(
    UINT32 matrix_type)
    : MatrixType(matrix_type), Result(MATH_MATRIX_3X3::Identity)
{
    EvaluationType = KIND_Matrix3x3;
    CheckFirstConstruction(this);
}

bool GRAPHIC_SHADER_NORMAL_MATRIX_CONSTANT_EVALUATOR::IsEqual(
    const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const
{
    // Result is left out: it depends on the render target at the last evaluation, not on what the
    // evaluator stands for.
    return HasSameTypeName(other) &&
           MatrixType ==
               static_cast<const GRAPHIC_SHADER_NORMAL_MATRIX_CONSTANT_EVALUATOR &>(other).MatrixType;
}

const MATH_MATRIX_3X3 *GRAPHIC_SHADER_NORMAL_MATRIX_CONSTANT_EVALUATOR::GetMatrix3x3()
{
    // Looked up at each call, so the matrix follows whichever target is current at the time of the
    // draw.
    const GRAPHIC_RENDER_TARGET &target = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget();
    switch (MatrixType)
    {
    case MATRIX_TYPE_ObserverNormalRotation:
    {
        const SPATIAL_CAMERA *camera = target.GetTopCamera();
        // Leaves Result untouched, but the caller gets null and not the earlier matrix.
        if (camera == nullptr)
            return nullptr;
        // Copied, so the returned pointer does not depend on the camera staying alive.
        Result = camera->NormalRotationMatrix.Value;
        return &Result;
    }
    case MATRIX_TYPE_WorldRotation:
        // Writes straight into Result; the translation of the world matrix is dropped with its
        // fourth row and column.
        target.WorldMatrix.GetMatrix3x3(Result);
        return &Result;
    default:
        return nullptr;
    }
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SHADER_NORMAL_MATRIX_CONSTANT_EVALUATOR)

void GRAPHIC_SHADER_NORMAL_MATRIX_CONSTANT_EVALUATOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER_NORMAL_MATRIX_CONSTANT_EVALUATOR",
                        sizeof(GRAPHIC_SHADER_NORMAL_MATRIX_CONSTANT_EVALUATOR),
                        GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType());
}

void GRAPHIC_SHADER_NORMAL_MATRIX_CONSTANT_EVALUATOR::RegisterMetaMembers(META_TYPE &type)
{
    // Result is not registered, since it is computed again at each evaluation.
    type.AddAttribute("MatrixType",
                      META_FIELD_OFFSET(GRAPHIC_SHADER_NORMAL_MATRIX_CONSTANT_EVALUATOR, MatrixType),
                      GetStaticMetaTypeOf<UINT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
