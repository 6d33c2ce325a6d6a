#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// A counted array of 16-bit values.
class PRIMITIVE_UINT16_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<UINT16>
{
public:
    META_DECLARE_CLASS()
};
