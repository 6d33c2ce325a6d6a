#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_skinning_matrix_table.h"

// An owning reference to a skinning matrix table, reflected so that the holders'
// attributes print, copy and stream it.
class GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE_REF
    : public COUNTED_REF_TO_<GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE>
{
public:
    using COUNTED_REF_TO_<GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE>::operator=;
    // Holds null.
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE_REF() = default;
    // Holds the other holder's target (null when it is dead).
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE_REF(
        const GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE_REF &other) = default;
    // Assigns the other holder's target.
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE_REF &
    operator=(const GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE_REF &other)
    {
        this->Assign(other.Get());
        return *this;
    }

    META_DECLARE_VALUE_CLASS()
};
