#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// The counted reference by which reflected objects hold a property table.
class PRIMITIVE_PROPERTY_TABLE_REF : public COUNTED_REF_TO_<PRIMITIVE_PROPERTY_TABLE>
{
public:
    using COUNTED_REF_TO_<PRIMITIVE_PROPERTY_TABLE>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<PRIMITIVE_PROPERTY_TABLE>::operator=;

    META_DECLARE_VALUE_CLASS()
};

// A counted array of references to property tables.
class PRIMITIVE_PROPERTY_TABLE_REF_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<PRIMITIVE_PROPERTY_TABLE_REF>
{
public:
    META_DECLARE_CLASS()
};
