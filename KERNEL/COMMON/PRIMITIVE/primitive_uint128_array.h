#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// A counted array of 128-bit values.
class PRIMITIVE_UINT128_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<UINT128>
{
public:
    META_DECLARE_CLASS()
};
