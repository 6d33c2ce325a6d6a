#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// A counted array of signed 32-bit indices that grows in steps of 128 items.
class PRIMITIVE_INDEX_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<INT32, 0xC0000080u>
{
public:
    META_DECLARE_CLASS()
};
