#pragma once

#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field_of_.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator.h"

// A bound engine vector: the value of the bound vector field itself, null when unbound. The
// binding is set by code; its streamed Value is a number that is always 0, so an evaluator read
// from a stream is unbound.
class GRAPHIC_SHADER_VECTOR_4_ENGINE_CONSTANT_EVALUATOR : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    // The streamed stand-in for the binding: always 0.
    UINT32 Value;
    // The bound field; not owned.
    VARIABLE_FIELD_OF_<MATH_VECTOR_4> *BoundField;

    // Kind 1, unbound.
    GRAPHIC_SHADER_VECTOR_4_ENGINE_CONSTANT_EVALUATOR();
    // Kind 1, bound to the field.
    explicit GRAPHIC_SHADER_VECTOR_4_ENGINE_CONSTANT_EVALUATOR(VARIABLE_FIELD_OF_<MATH_VECTOR_4> &field);
    ~GRAPHIC_SHADER_VECTOR_4_ENGINE_CONSTANT_EVALUATOR() override = default;

    // Equal to another engine vector bound to the same field.
    bool IsEqual(const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const override;
    // The bound field's value, or null.
    const MATH_VECTOR_4 *GetVector4() override
    {
        return BoundField != nullptr ? &BoundField->Value : nullptr;
    }

    GRAPHIC_DECLARE_CLASS()
    // Registers Value, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
