/*
 * Supplies a 4x4 matrix that drawing does not recompute: GetMatrix4x4 answers the address of
 * Value, which is set at construction, by assignment or from stored data. IsEqual lets two
 * separate evaluators with the same elements count as one value.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_matrix_4x4_fixed_value.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

GRAPHIC_SHADER_CONSTANT_EVALUATOR_MATRIX_4X4_FIXED_VALUE::
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_MATRIX_4X4_FIXED_VALUE()
    : Value(MATH_MATRIX_4X4::Identity)
{
    // The base constructor has already set the vector kind. Left so, GetRegisterCount would answer
    // 1 where the matrix needs 4.
    EvaluationType = KIND_Matrix4x4;
    CheckFirstConstruction(this);
}

GRAPHIC_SHADER_CONSTANT_EVALUATOR_MATRIX_4X4_FIXED_VALUE::
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_MATRIX_4X4_FIXED_VALUE(const MATH_MATRIX_4X4 &value)
    : Value(value)
{
    EvaluationType = KIND_Matrix4x4;
    CheckFirstConstruction(this);
}

bool GRAPHIC_SHADER_CONSTANT_EVALUATOR_MATRIX_4X4_FIXED_VALUE::IsEqual(
    const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const
{
    // This test has to come before the cast below, which does not check the type itself.
    if (!HasSameTypeName(other))
        return false;
    const MATH_MATRIX_4X4 &value =
        static_cast<const GRAPHIC_SHADER_CONSTANT_EVALUATOR_MATRIX_4X4_FIXED_VALUE &>(other).Value;
    // The comparison is exact, with no tolerance: 1.0 and 1.001 in one element make the matrices
    // unequal.
    for (INT32 row = 0; row < 4; ++row)
        for (INT32 column = 0; column < 4; ++column)
            if (Value.Element[row][column] != value.Element[row][column])
                return false;
    return true;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SHADER_CONSTANT_EVALUATOR_MATRIX_4X4_FIXED_VALUE)

void GRAPHIC_SHADER_CONSTANT_EVALUATOR_MATRIX_4X4_FIXED_VALUE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER_CONSTANT_EVALUATOR_MATRIX_4X4_FIXED_VALUE",
                        sizeof(GRAPHIC_SHADER_CONSTANT_EVALUATOR_MATRIX_4X4_FIXED_VALUE),
                        GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType());
}

void GRAPHIC_SHADER_CONSTANT_EVALUATOR_MATRIX_4X4_FIXED_VALUE::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("Value",
                      META_FIELD_OFFSET(GRAPHIC_SHADER_CONSTANT_EVALUATOR_MATRIX_4X4_FIXED_VALUE, Value),
                      GetStaticMetaTypeOf<MATH_MATRIX_4X4>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
