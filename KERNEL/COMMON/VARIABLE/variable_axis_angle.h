#pragma once

#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field_of_.h"

// An axis and angle field: axis x, y, z, then the angle. Default (0, 0, 1, 0).
class VARIABLE_AXIS_ANGLE : public VARIABLE_FIELD_OF_<MATH_VECTOR_4>
{
public:
    VARIABLE_DECLARE_TYPED_VARIABLE(VARIABLE_AXIS_ANGLE, MATH_VECTOR_4, MATH_VECTOR_4(0.0f, 0.0f, 1.0f, 0.0f))
};
