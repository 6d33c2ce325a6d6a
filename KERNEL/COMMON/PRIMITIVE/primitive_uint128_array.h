#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// A counted array of 128-bit values.
class PRIMITIVE_UINT128_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<UINT128>
{
public:
    // Registration data of the type.
    static const META_TYPE_DESCRIPTION &GetTypeDescription();
};
