#pragma once

#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field_of_.h"

// An angulation field: three angles. Default (0, 0, 0).
class VARIABLE_ANGULATION : public VARIABLE_FIELD_OF_<MATH_ANGULATION>
{
public:
    VARIABLE_DECLARE_TYPED_VARIABLE(VARIABLE_ANGULATION, MATH_ANGULATION, MATH_ANGULATION(0.0f, 0.0f, 0.0f))
};
