/*
 * Wraps a signed 32-bit integer as a typed field starting at zero.
 */
#pragma once

#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field_of_.h"

// An integer field. Default 0.
class VARIABLE_INTEGER : public VARIABLE_FIELD_OF_<INT32>
{
public:
    VARIABLE_DECLARE_TYPED_VARIABLE(VARIABLE_INTEGER, INT32, 0)
};
