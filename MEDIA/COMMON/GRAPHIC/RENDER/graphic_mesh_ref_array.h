#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_mesh_ref.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// A counted array of references to meshes: a first block holds exactly the count asked for, a
// bigger block is taken only when the capacity rule asks for more than the block holds, and
// every move takes each item anew. Streamed as its 32-bit count and then each item, written as
// text one "    += " line per item.
class GRAPHIC_MESH_REF_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<GRAPHIC_MESH_REF>
{
public:
    GRAPHIC_DECLARE_ARRAY_CLASS(GRAPHIC_MESH_REF_ARRAY)
};
