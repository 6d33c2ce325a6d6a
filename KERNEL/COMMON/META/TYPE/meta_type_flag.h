#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// Type flags.
enum META_TYPE_FLAG : UINT16
{
    // The table index was assigned explicitly.
    META_TYPE_FLAG_IndexFixed = 0x0001,
    // A plain value of fixed size.
    META_TYPE_FLAG_Simple = 0x0002,
    // Instances begin with a virtual table.
    META_TYPE_FLAG_Object = 0x0004,
    // A counted reference.
    META_TYPE_FLAG_Reference = 0x0008,
    // A link.
    META_TYPE_FLAG_Link = 0x0010,
    // A META_OBJECT_ACCESS.
    META_TYPE_FLAG_Access = 0x0020,
    // Listed in the class log.
    META_TYPE_FLAG_Listed = 0x0040,
    // The input stream being read stores another layout of the type.
    META_TYPE_FLAG_Converted = 0x0080
};
