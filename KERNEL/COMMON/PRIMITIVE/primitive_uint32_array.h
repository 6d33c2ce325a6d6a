#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// A counted array of 32-bit values.
class PRIMITIVE_UINT32_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<UINT32>
{
public:
    META_DECLARE_CLASS()
};
