#pragma once

#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field_of_.h"

// A rotation field: a unit quaternion. Default the identity (0, 0, 0, 1).
class VARIABLE_ROTATION : public VARIABLE_FIELD_OF_<MATH_ROTATION>
{
public:
    VARIABLE_DECLARE_TYPED_VARIABLE(VARIABLE_ROTATION, MATH_ROTATION, MATH_ROTATION::Identity)
};
