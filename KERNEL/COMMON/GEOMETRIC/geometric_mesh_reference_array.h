#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_reference.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// A counted array of references to compressed meshes.
class GEOMETRIC_COMPRESSED_MESH_REF_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<GEOMETRIC_COMPRESSED_MESH_REF>
{
public:
    // Empty; the first object of the class checks its virtual table.
    GEOMETRIC_COMPRESSED_MESH_REF_ARRAY();
    // A copy; the first object of the class checks its virtual table.
    GEOMETRIC_COMPRESSED_MESH_REF_ARRAY(const GEOMETRIC_COMPRESSED_MESH_REF_ARRAY &other);
    GEOMETRIC_COMPRESSED_MESH_REF_ARRAY &operator=(const GEOMETRIC_COMPRESSED_MESH_REF_ARRAY &) = default;

    META_DECLARE_CLASS()
};

// A plain array (no counted header) of references to collision meshes.
class GEOMETRIC_COLLISION_MESH_REF_ARRAY : public PRIMITIVE_PLAIN_ARRAY_OF_<GEOMETRIC_COLLISION_MESH_REF>
{
public:
    META_DECLARE_VALUE_CLASS()
};
