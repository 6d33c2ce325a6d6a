#pragma once

#include "KERNEL/COMMON/MATH/math_vector_4.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// A shader constant of four reals that holds its value as it was set. Its binding to shader
// constants grows from this.
class GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE : public META_OBJECT
{
public:
    // The four reals the shader reads.
    MATH_VECTOR_4 Value;

    // The value (0, 0, 0, 0).
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE();
    // The given value.
    explicit GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE(const MATH_VECTOR_4 &value);
    ~GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE() override = default;

    GRAPHIC_DECLARE_CLASS()
    // Registers Value, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
