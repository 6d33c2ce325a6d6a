#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// A counted array of booleans.
class PRIMITIVE_BOOL_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<bool>
{
public:
    META_DECLARE_CLASS()
};
