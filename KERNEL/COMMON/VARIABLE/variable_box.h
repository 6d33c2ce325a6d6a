#pragma once

#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field_of_.h"

// A box field; its default corners are zero.
class VARIABLE_BOX : public VARIABLE_FIELD_OF_<GEOMETRIC_BOX>
{
public:
    VARIABLE_DECLARE_TYPED_VARIABLE(VARIABLE_BOX, GEOMETRIC_BOX,
                                    GEOMETRIC_BOX(MATH_VECTOR_3::Zero, MATH_VECTOR_3::Zero))
};
