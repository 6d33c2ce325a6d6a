#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

// A counted array of times.
class PRIMITIVE_TIME_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<PRIMITIVE_TIME>
{
public:
    META_DECLARE_CLASS()
};
