#pragma once

#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field_of_.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator.h"

// A bound engine matrix: a copy of the matrix field the binding points at, its translation
// cleared when OnlyRotationalPart is set, inverted when Invert is set. Unbound, or bound to a
// place that holds no field, it answers null. The binding is set by code and never streamed.
class GRAPHIC_SHADER_MATRIX_4X4_ENGINE_CONSTANT_EVALUATOR : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    // A place that holds a pointer to the matrix field; not owned.
    VARIABLE_FIELD_OF_<MATH_MATRIX_4X4> *const *BoundMatrix;
    // The last result.
    MATH_MATRIX_4X4 Value;
    bool Invert;
    bool OnlyRotationalPart;

    // Kind 2, unbound, the identity, neither inverted nor rotation only.
    GRAPHIC_SHADER_MATRIX_4X4_ENGINE_CONSTANT_EVALUATOR();
    ~GRAPHIC_SHADER_MATRIX_4X4_ENGINE_CONSTANT_EVALUATOR() override = default;

    // Equal to another engine matrix of the same Value and Invert.
    bool IsEqual(const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const override;
    // Computes Value from the bound field.
    const MATH_MATRIX_4X4 *GetMatrix4x4() override;

    GRAPHIC_DECLARE_CLASS()
    // Registers Value, Invert and OnlyRotationalPart, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
