/*
 * Declares a field holding one three-number rotor through the shared field template.
 */
#pragma once

#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field_of_.h"

// A rotor field. Default (0, 0, 0).
class VARIABLE_ROTOR : public VARIABLE_FIELD_OF_<MATH_ROTOR>
{
public:
    VARIABLE_DECLARE_TYPED_VARIABLE(VARIABLE_ROTOR, MATH_ROTOR, MATH_ROTOR(0.0f, 0.0f, 0.0f))
};
