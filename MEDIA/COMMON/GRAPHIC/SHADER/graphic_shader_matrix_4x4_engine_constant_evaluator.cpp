/*
 * Turns an engine matrix, reached through a two-step binding, into a shader constant. Each
 * evaluation copies the bound field's value, applies the two optional changes in a fixed order and
 * keeps the outcome in Value, whose address it returns. The flags and Value are persistent, but
 * the binding is not, so code must bind a loaded evaluator before it yields a matrix.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_matrix_4x4_engine_constant_evaluator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

// Starting from the identity gives IsEqual a defined Value to compare before any evaluation.
GRAPHIC_SHADER_MATRIX_4X4_ENGINE_CONSTANT_EVALUATOR::GRAPHIC_SHADER_MATRIX_4X4_ENGINE_CONSTANT_EVALUATOR()
    : BoundMatrix(nullptr), Value(MATH_MATRIX_4X4::Identity), Invert(false), OnlyRotationalPart(false)
{
    EvaluationType = KIND_Matrix4x4;
    CheckFirstConstruction(this);
}

bool GRAPHIC_SHADER_MATRIX_4X4_ENGINE_CONSTANT_EVALUATOR::IsEqual(
    const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const
{
    if (!HasSameTypeName(other))
        return false;
    const auto &engine = static_cast<const GRAPHIC_SHADER_MATRIX_4X4_ENGINE_CONSTANT_EVALUATOR &>(other);
    if (Invert != engine.Invert)
        return false;
    // An exact comparison of all 16 elements, without tolerance. Value is the last computed or
    // loaded matrix, so the answer can change after an evaluation.
    for (INT32 row = 0; row < 4; ++row)
        for (INT32 column = 0; column < 4; ++column)
            if (Value.Element[row][column] != engine.Value.Element[row][column])
                return false;
    return true;
}

const MATH_MATRIX_4X4 *GRAPHIC_SHADER_MATRIX_4X4_ENGINE_CONSTANT_EVALUATOR::GetMatrix4x4()
{
    // Both steps are tested at each call, since the place may receive its field after the binding
    // was made. Value stays as it was on null.
    if (BoundMatrix == nullptr || *BoundMatrix == nullptr)
        return nullptr;
    // A working copy, so the changes below never reach the engine's field.
    MATH_MATRIX_4X4 matrix = (*BoundMatrix)->Value;
    if (OnlyRotationalPart)
    {
        // Row 3 holds the translation; Element[3][3] is left alone.
        matrix.Element[3][0] = 0.0f;
        matrix.Element[3][1] = 0.0f;
        matrix.Element[3][2] = 0.0f;
    }
    // Inverting comes after the clearing. For a pure translation by (5, 0, 0) with both flags set,
    // the copy is already the identity and so is its inverse; without OnlyRotationalPart the
    // inverse would translate by (-5, 0, 0).
    if (Invert)
        Value.SetInverse(matrix);
    else
        Value = matrix;
    return &Value;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SHADER_MATRIX_4X4_ENGINE_CONSTANT_EVALUATOR)

void GRAPHIC_SHADER_MATRIX_4X4_ENGINE_CONSTANT_EVALUATOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER_MATRIX_4X4_ENGINE_CONSTANT_EVALUATOR",
                        sizeof(GRAPHIC_SHADER_MATRIX_4X4_ENGINE_CONSTANT_EVALUATOR),
                        GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType());
}

void GRAPHIC_SHADER_MATRIX_4X4_ENGINE_CONSTANT_EVALUATOR::RegisterMetaMembers(META_TYPE &type)
{
    using CLASS = GRAPHIC_SHADER_MATRIX_4X4_ENGINE_CONSTANT_EVALUATOR;
    type.AddAttribute("Value", META_FIELD_OFFSET(CLASS, Value), GetStaticMetaTypeOf<MATH_MATRIX_4X4>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Invert", META_FIELD_OFFSET(CLASS, Invert), GetStaticMetaTypeOf<bool>(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("OnlyRotationalPart", META_FIELD_OFFSET(CLASS, OnlyRotationalPart),
                      GetStaticMetaTypeOf<bool>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
