#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

class GRAPHIC_INTERFACE_OBJECT_HIERARCHY_STORE;

// A counted array of references to interface hierarchy stores: a first block holds exactly the count asked
// for, a bigger block is taken only when the capacity rule asks for more than the block holds, and every move
// takes each item anew. Streamed as its 32-bit count and then each item, written as text one "    += " line
// per item.
class GRAPHIC_INTERFACE_OBJECT_HIERARCHY_STORE_REF_ARRAY
    : public PRIMITIVE_COUNTED_ARRAY_OF_<COUNTED_REF_TO_<GRAPHIC_INTERFACE_OBJECT_HIERARCHY_STORE>>
{
public:
    GRAPHIC_DECLARE_ARRAY_CLASS(GRAPHIC_INTERFACE_OBJECT_HIERARCHY_STORE_REF_ARRAY)
};
