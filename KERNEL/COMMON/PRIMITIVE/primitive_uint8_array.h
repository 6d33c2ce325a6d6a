#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// A counted array of bytes.
class PRIMITIVE_UINT8_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<UINT8>
{
public:
    META_DECLARE_CLASS()
};
