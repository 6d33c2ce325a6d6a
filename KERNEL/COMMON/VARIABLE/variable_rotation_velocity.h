#pragma once

#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field_of_.h"

// A rotation velocity field: four reals. Default (0, 0, 0, 0).
class VARIABLE_ROTATION_VELOCITY : public VARIABLE_FIELD_OF_<MATH_VECTOR_4>
{
public:
    VARIABLE_DECLARE_TYPED_VARIABLE(VARIABLE_ROTATION_VELOCITY, MATH_VECTOR_4,
                                    MATH_VECTOR_4(0.0f, 0.0f, 0.0f, 0.0f))
};
