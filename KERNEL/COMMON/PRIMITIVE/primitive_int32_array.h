#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// A counted array of signed 32-bit values.
class PRIMITIVE_INT32_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<INT32>
{
public:
    // Registration data of the type: its name and byte count only.
    static const META_TYPE_DESCRIPTION &GetTypeDescription();
};
