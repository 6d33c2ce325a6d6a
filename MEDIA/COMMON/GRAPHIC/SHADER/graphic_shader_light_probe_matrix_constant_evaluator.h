#pragma once

#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator.h"

// One probe matrix of the graphic system's lighting calculator: Evaluator 1 the colour matrix,
// 2 the direction matrix, as the matrix itself or as a table of its columns (4 colours, or 3
// directions).
class GRAPHIC_SHADER_LIGHT_PROBE_MATRIX_CONSTANT_EVALUATOR : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    // The matrices.
    enum MATRIX : UINT32
    {
        MATRIX_Color = 1,
        MATRIX_Direction = 2
    };

    UINT32 Evaluator;
    // The columns of the last table asked for.
    MATH_VECTOR_4_ARRAY ColumnTable;

    // Kind 5, selector 0, a table of 4 entries.
    GRAPHIC_SHADER_LIGHT_PROBE_MATRIX_CONSTANT_EVALUATOR();
    // Kind 5, the selector, a table of 4 entries.
    explicit GRAPHIC_SHADER_LIGHT_PROBE_MATRIX_CONSTANT_EVALUATOR(UINT32 evaluator);
    ~GRAPHIC_SHADER_LIGHT_PROBE_MATRIX_CONSTANT_EVALUATOR() override = default;

    // Equal to another light-probe evaluator of the same selector.
    bool IsEqual(const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const override;
    // The calculator's matrix itself; null for another selector or without a calculator.
    const MATH_MATRIX_4X4 *GetMatrix4x4() override;
    // The matrix's columns copied into the table; null, the table left as it was, for another
    // selector or without a calculator.
    const MATH_VECTOR_4_ARRAY *GetVector4Table() override;

    GRAPHIC_DECLARE_CLASS()
    // Registers Evaluator, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
