#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_triangle_mesh.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/VARIABLE/variable_real.h"

// One target shape of a morphing mesh: the mesh imported from a mesh file and a real field
// named "influence" that says how much of the shape the mesh takes. Every channel's field
// carries the one identifier of "influence", so a motion curve of that name can drive it.
class VARIABLE_MESH_CHANNEL : public META_COUNTED_OBJECT
{
public:
    PRIMITIVE_NAME Name;
    // The group the mesh blends the channel in.
    INT32 ChannelIndex;
    GEOMETRIC_TRIANGLE_MESH Mesh;
    VARIABLE_REAL InfluenceField;

    // No name, group 0, an empty mesh, the field "influence" at 0.
    VARIABLE_MESH_CHANNEL();
    VARIABLE_MESH_CHANNEL(const VARIABLE_MESH_CHANNEL &) = delete;
    VARIABLE_MESH_CHANNEL &operator=(const VARIABLE_MESH_CHANNEL &) = delete;

    // Imports the mesh from an ".ase" or ".obj" file at scale 1; another ending leaves it
    // empty. Returns whether a file was read.
    bool LoadMesh(const PRIMITIVE_TEXT &path);

    META_DECLARE_CLASS()
};
