#pragma once

#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field_of_.h"

// A 3 by 3 matrix field, row by row. Default the identity.
class VARIABLE_MATRIX_3X3 : public VARIABLE_FIELD_OF_<MATH_MATRIX_3X3>
{
public:
    VARIABLE_DECLARE_TYPED_VARIABLE(VARIABLE_MATRIX_3X3, MATH_MATRIX_3X3, MATH_MATRIX_3X3::Identity)
};
