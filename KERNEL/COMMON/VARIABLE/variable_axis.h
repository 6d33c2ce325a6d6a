/*
 * Holds a direction as a vector field; its zero default points nowhere until a value is written.
 */
#pragma once

#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field_of_.h"

// An axis field. Default (0, 0, 0).
class VARIABLE_AXIS : public VARIABLE_FIELD_OF_<MATH_VECTOR_3>
{
public:
    VARIABLE_DECLARE_TYPED_VARIABLE(VARIABLE_AXIS, MATH_VECTOR_3, MATH_VECTOR_3::Zero)
};
