#pragma once

#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field_of_.h"

// A flag field. Default false.
class VARIABLE_BOOL : public VARIABLE_FIELD_OF_<bool>
{
public:
    VARIABLE_DECLARE_TYPED_VARIABLE(VARIABLE_BOOL, bool, false)
};
