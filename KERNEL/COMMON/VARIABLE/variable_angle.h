#pragma once

#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field_of_.h"

// An angle field, in radians. Default 0.
class VARIABLE_ANGLE : public VARIABLE_FIELD_OF_<REAL32>
{
public:
    VARIABLE_DECLARE_TYPED_VARIABLE(VARIABLE_ANGLE, REAL32, 0.0f)
};
