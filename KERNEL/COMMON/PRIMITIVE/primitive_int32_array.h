#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// A counted array of signed 32-bit values.
class PRIMITIVE_INT32_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<INT32>
{
public:
    META_DECLARE_CLASS()
};
