#pragma once

#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// A counted array of properties, grown by the kernel's default rule.
class PRIMITIVE_PROPERTY_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<PRIMITIVE_PROPERTY>
{
public:
    META_DECLARE_CLASS()
};
