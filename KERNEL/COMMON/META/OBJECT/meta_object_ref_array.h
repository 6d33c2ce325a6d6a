#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object_ref.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// A counted array of counted references to reflected objects.
class META_OBJECT_REF_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<META_OBJECT_REF>
{
public:
    META_DECLARE_CLASS()
};
