#pragma once

#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field_of_.h"

// A quaternion field: x, y, z, w. Default (0, 0, 0, 1).
class VARIABLE_QUATERNION : public VARIABLE_FIELD_OF_<MATH_VECTOR_4>
{
public:
    VARIABLE_DECLARE_TYPED_VARIABLE(VARIABLE_QUATERNION, MATH_VECTOR_4, MATH_VECTOR_4(0.0f, 0.0f, 0.0f, 1.0f))
};
