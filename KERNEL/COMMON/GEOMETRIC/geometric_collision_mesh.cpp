/*
 * Builds a collision mesh by flattening a table of indexed triangles into one list of point
 * indices, welding the points and keeping a copy of the material. The meta definition at the end
 * exposes both fields as attributes on top of META_OBJECT.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_collision_mesh.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_triangle_mesh.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_value_type.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set.h"

GEOMETRIC_COLLISION_MESH::GEOMETRIC_COLLISION_MESH()
{
    CheckFirstConstruction(this);
}

GEOMETRIC_COLLISION_MESH::GEOMETRIC_COLLISION_MESH(const GEOMETRIC_COLLISION_MESH &other)
    : META_OBJECT(other), TriangleMesh(other.TriangleMesh), Material(other.Material)
{
    // Both constructors make this call, since the first object of the class may come from either.
    CheckFirstConstruction(this);
}

bool GEOMETRIC_COLLISION_MESH::Build(const MATH_POINT_ARRAY &point_table,
                                     const GEOMETRIC_INDEXED_TRIANGLE_ARRAY &triangle_table,
                                     const PRIMITIVE_PROPERTY_SET &material)
{
    TriangleMesh.PointTable.CopyFrom(point_table);
    // Three consecutive entries make one triangle: corner 1 of triangle 2 lands at 2 * 3 + 1 = 7.
    TriangleMesh.VertexIndexTable.SetItemCount(triangle_table.GetItemCount() * 3);
    for (INT32 triangle_index = 0; triangle_index < triangle_table.GetItemCount(); ++triangle_index)
        for (INT32 corner = 0; corner < 3; ++corner)
            TriangleMesh.VertexIndexTable[triangle_index * 3 + corner] =
                triangle_table[triangle_index].VertexIndexTable[corner];
    // Welding takes no arguments and works on the mesh's own tables, so both must be filled before
    // it.
    TriangleMesh.WeldPoints();
    Material = material;
    return true;
}

// Registration.

META_DEFINE_CLASS_BUILDER(GEOMETRIC_COLLISION_MESH)

void GEOMETRIC_COLLISION_MESH::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GEOMETRIC_COLLISION_MESH", sizeof(GEOMETRIC_COLLISION_MESH),
                        META_OBJECT::GetStaticMetaType());
    AddGeometricAttribute(type, "TriangleMesh", META_FIELD_OFFSET(GEOMETRIC_COLLISION_MESH, TriangleMesh),
                          GEOMETRIC_TRIANGLE_MESH::GetStaticMetaType());
    AddGeometricAttribute(type, "Material", META_FIELD_OFFSET(GEOMETRIC_COLLISION_MESH, Material),
                          PRIMITIVE_PROPERTY_SET::GetStaticMetaType());
}
