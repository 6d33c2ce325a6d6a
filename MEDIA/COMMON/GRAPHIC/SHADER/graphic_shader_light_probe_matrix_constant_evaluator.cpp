/*
 * Gives a shader one of the lighting calculator's two probe matrices, mainly as a table of column
 * vectors. GetMatrix4x4 makes the selection and handles the null cases; GetVector4Table builds on
 * it and copies the columns into ColumnTable. The matrix pointer leads into the calculator, while
 * the table belongs to the evaluator.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_light_probe_matrix_constant_evaluator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_dx9_lighting_calculator.h"

// Selector 0 is no MATRIX value, so both getters answer null until Evaluator is set.
GRAPHIC_SHADER_LIGHT_PROBE_MATRIX_CONSTANT_EVALUATOR::GRAPHIC_SHADER_LIGHT_PROBE_MATRIX_CONSTANT_EVALUATOR()
    : GRAPHIC_SHADER_LIGHT_PROBE_MATRIX_CONSTANT_EVALUATOR(0)
{
}

GRAPHIC_SHADER_LIGHT_PROBE_MATRIX_CONSTANT_EVALUATOR::GRAPHIC_SHADER_LIGHT_PROBE_MATRIX_CONSTANT_EVALUATOR(
    UINT32 evaluator)
    : Evaluator(evaluator)
{
    CheckFirstConstruction(this);
    // The table is the declared form, although the matrix getter is overridden as well.
    EvaluationType = KIND_Vector4Table;
    // Four is the larger of the two table sizes; the zero fill gives the entries defined values
    // before the first evaluation.
    ColumnTable.SetItemCount(4);
    for (INT32 index = 0; index < 4; ++index)
        ColumnTable[index] = MATH_VECTOR_4(0.0f, 0.0f, 0.0f, 0.0f);
}

bool GRAPHIC_SHADER_LIGHT_PROBE_MATRIX_CONSTANT_EVALUATOR::IsEqual(
    const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const
{
    // Compares the selector alone; the table is derived from it and plays no part.
    return HasSameTypeName(other) &&
           Evaluator ==
               static_cast<const GRAPHIC_SHADER_LIGHT_PROBE_MATRIX_CONSTANT_EVALUATOR &>(other).Evaluator;
}

const MATH_MATRIX_4X4 *GRAPHIC_SHADER_LIGHT_PROBE_MATRIX_CONSTANT_EVALUATOR::GetMatrix4x4()
{
    GRAPHIC_LIGHTING_CALCULATOR *calculator = GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::GetInstance();
    if (calculator == nullptr)
        return nullptr;
    switch (Evaluator)
    {
    case MATRIX_Color:
        return &calculator->ProbeColorMatrix;
    case MATRIX_Direction:
        return &calculator->ProbeDirectionMatrix;
    default:
        return nullptr;
    }
}

const MATH_VECTOR_4_ARRAY *GRAPHIC_SHADER_LIGHT_PROBE_MATRIX_CONSTANT_EVALUATOR::GetVector4Table()
{
    const MATH_MATRIX_4X4 *matrix = GetMatrix4x4();
    if (matrix == nullptr)
        return nullptr;
    // A non-null matrix means the selector is 1 or 2, so the second branch is the direction matrix
    // with its 3 columns.
    const INT32 column_count = Evaluator == MATRIX_Color ? 4 : 3;
    // Sized on each call, because the table starts with 4 entries and Evaluator can be changed
    // between calls.
    ColumnTable.SetItemCount(column_count);
    // Gathers down the rows: entry 1 becomes Element[0][1], Element[1][1], Element[2][1],
    // Element[3][1].
    for (INT32 column = 0; column < column_count; ++column)
        ColumnTable[column] = MATH_VECTOR_4(matrix->Element[0][column], matrix->Element[1][column],
                                            matrix->Element[2][column], matrix->Element[3][column]);
    // The next successful call overwrites this same table.
    return &ColumnTable;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SHADER_LIGHT_PROBE_MATRIX_CONSTANT_EVALUATOR)

void GRAPHIC_SHADER_LIGHT_PROBE_MATRIX_CONSTANT_EVALUATOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER_LIGHT_PROBE_MATRIX_CONSTANT_EVALUATOR",
                        sizeof(GRAPHIC_SHADER_LIGHT_PROBE_MATRIX_CONSTANT_EVALUATOR),
                        GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType());
}

void GRAPHIC_SHADER_LIGHT_PROBE_MATRIX_CONSTANT_EVALUATOR::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("Evaluator",
                      META_FIELD_OFFSET(GRAPHIC_SHADER_LIGHT_PROBE_MATRIX_CONSTANT_EVALUATOR, Evaluator),
                      GetStaticMetaTypeOf<UINT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
