#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// A counted array of booleans.
class PRIMITIVE_BOOL_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<bool>
{
public:
    // Registration data of the type: its name and byte count only.
    static const META_TYPE_DESCRIPTION &GetTypeDescription();
};
