#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_vector_4_fixed_value.h"

// An owning reference to a fixed four-real shader constant, reflected so that the holders'
// attributes print, copy and stream it.
class GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE_REF
    : public COUNTED_REF_TO_<GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE>
{
public:
    using COUNTED_REF_TO_<GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE>::operator=;
    // Holds null.
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE_REF() = default;
    // Holds the other holder's target (null when it is dead).
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE_REF(
        const GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE_REF &other) = default;
    // Assigns the other holder's target.
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE_REF &
    operator=(const GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE_REF &other)
    {
        this->Assign(other.Get());
        return *this;
    }

    META_DECLARE_VALUE_CLASS()
};
