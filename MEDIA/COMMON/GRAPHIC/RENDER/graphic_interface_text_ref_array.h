#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_interface_text_ref.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// A counted array of references to interface texts: a first block holds exactly the count asked for, a
// bigger block is taken only when the capacity rule asks for more than the block holds, and
// every move takes each item anew. Streamed as its 32-bit count and then each item, written as
// text one "    += " line per item.
class GRAPHIC_INTERFACE_TEXT_REF_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<GRAPHIC_INTERFACE_TEXT_REF>
{
public:
    GRAPHIC_DECLARE_ARRAY_CLASS(GRAPHIC_INTERFACE_TEXT_REF_ARRAY)
};
