/*
 * Declares a three-component vector field as a type of its own, built on the shared field
 * template.
 */
#pragma once

#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field_of_.h"

// A translation velocity field. Default (0, 0, 0).
class VARIABLE_TRANSLATION_VELOCITY : public VARIABLE_FIELD_OF_<MATH_VECTOR_3>
{
public:
    VARIABLE_DECLARE_TYPED_VARIABLE(VARIABLE_TRANSLATION_VELOCITY, MATH_VECTOR_3, MATH_VECTOR_3::Zero)
};
