#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// A counted array of 32-bit floats.
class PRIMITIVE_REAL_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<REAL32>
{
public:
    META_DECLARE_CLASS()
};
