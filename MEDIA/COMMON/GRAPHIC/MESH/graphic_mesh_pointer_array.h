#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

class GRAPHIC_MESH;

// An array of plain pointers to meshes that holds no reference to them.
class GRAPHIC_MESH_POINTER_ARRAY : public PRIMITIVE_PLAIN_ARRAY_OF_<GRAPHIC_MESH *>
{
};
