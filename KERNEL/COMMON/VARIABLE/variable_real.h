/*
 * Declares a field holding one real number through the shared field template.
 */
#pragma once

#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field_of_.h"

// A real field. Default 0.
class VARIABLE_REAL : public VARIABLE_FIELD_OF_<REAL32>
{
public:
    VARIABLE_DECLARE_TYPED_VARIABLE(VARIABLE_REAL, REAL32, 0.0f)
};
