/*
 * Builds the meta types of the geometric library at start-up. Two functions in the unnamed
 * namespace ask for one type after another and drop the results, since the calls matter for the
 * types they build. Both are handed to the module table by the registrations at the end, so
 * nothing calls them by name here. The triangle has a function and a registration of its own; the
 * other types share one.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_box.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_capsule.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_collision_mesh.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_compressed_mesh.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_cone.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_contact_filter.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_convex_polygon.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_deformation_box.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_dynamic_box_tree.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_frustum.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_mesh.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_mesh_reference_array.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_object_array.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_oriented_rectangle.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_polygon_mesh.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_polyline.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_ray.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_rectangle.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_segment.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_slice.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_sphere.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_triangle.h"
#include "KERNEL/COMMON/MATH/math_array_type_of_.h"
#include "KERNEL/COMMON/MATH/math_compressed_vector_3_array_ref.h"
#include "KERNEL/COMMON/MATH/math_pose.h"
#include "KERNEL/COMMON/MATH/math_value_type.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_index_array.h"

namespace
{
// Builds the types of the geometric library.
void BuildGeometricTypes()
{
    // The list is not sorted by dependency: the definition of GEOMETRIC_COLLISION_MESH, for
    // example, asks for the type of GEOMETRIC_TRIANGLE_MESH, whose own call comes further down. A
    // type left out of the list is not built by this function unless the definition of a listed
    // one asks for it.
    GEOMETRIC_DYNAMIC_BOX::GetStaticMetaType();
    GEOMETRIC_OBJECT_TABLE::GetStaticMetaType();
    GEOMETRIC_BOX::GetStaticMetaType();
    GEOMETRIC_DEFORMATION_BOX::GetStaticMetaType();
    GEOMETRIC_COLLISION_MESH::GetStaticMetaType();
    GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE::GetStaticMetaType();
    GEOMETRIC_COMPRESSED_MESH::GetStaticMetaType();
    GEOMETRIC_CONVEX_POLYGON::GetStaticMetaType();
    GEOMETRIC_INDEXED_TRIANGLE::GetStaticMetaType();
    GEOMETRIC_MESH::GetStaticMetaType();
    GEOMETRIC_POLYGON::GetStaticMetaType();
    GEOMETRIC_TRIANGLE_MESH::GetStaticMetaType();
    GEOMETRIC_CAPSULE::GetStaticMetaType();
    GEOMETRIC_CONE::GetStaticMetaType();
    GEOMETRIC_FRUSTUM::GetStaticMetaType();
    GEOMETRIC_OBJECT::GetStaticMetaType();
    GEOMETRIC_ORIENTED_RECTANGLE::GetStaticMetaType();
    GEOMETRIC_PLANE::GetStaticMetaType();
    GEOMETRIC_PLANE_FRUSTUM::GetStaticMetaType();
    GEOMETRIC_POLYLINE::GetStaticMetaType();
    GEOMETRIC_RAY::GetStaticMetaType();
    GEOMETRIC_RECTANGLE::GetStaticMetaType();
    GEOMETRIC_SEGMENT::GetStaticMetaType();
    GEOMETRIC_SLICE::GetStaticMetaType();
    GEOMETRIC_SPHERE::GetStaticMetaType();
    GEOMETRIC_DYNAMIC_BOX_TREE::GetStaticMetaType();
    GEOMETRIC_COMPRESSED_STATIC_BOX_TREE::GetStaticMetaType();
    GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE::GetStaticMetaType();
    GEOMETRIC_STATIC_BOX_TREE::GetStaticMetaType();
    GEOMETRIC_STATIC_BOX_TREE_NODE::GetStaticMetaType();
    GEOMETRIC_STATIC_TRIANGLE_BOX_TREE::GetStaticMetaType();
    // The reference types get their meta type from a function template, where the classes and
    // arrays around them have a static member. The mesh definitions name the same template for
    // their reference attributes, so both places must use the same reference class.
    GetGeometricReferenceMetaType<GEOMETRIC_COLLISION_MESH_REF>();
    GEOMETRIC_COLLISION_MESH_REF_ARRAY::GetStaticMetaType();
    GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY::GetStaticMetaType();
    GetGeometricReferenceMetaType<GEOMETRIC_COMPRESSED_INDEXED_TRIANGLE_ARRAY_REF>();
    GetGeometricReferenceMetaType<GEOMETRIC_COMPRESSED_MESH_REF>();
    GEOMETRIC_COMPRESSED_MESH_REF_ARRAY::GetStaticMetaType();
    GEOMETRIC_COMPRESSED_STATIC_BOX_TREE_NODE_ARRAY::GetStaticMetaType();
    GetGeometricReferenceMetaType<GEOMETRIC_COMPRESSED_STATIC_TRIANGLE_BOX_TREE_REF>();
    GEOMETRIC_OBJECT_ARRAY::GetStaticMetaType();
    GetGeometricReferenceMetaType<GEOMETRIC_OBJECT_TABLE_REF>();
    GEOMETRIC_STATIC_BOX_TREE_NODE_ARRAY::GetStaticMetaType();
    GEOMETRIC_STATIC_BOX_TREE_NODE_ROPE::GetStaticMetaType();
}

// Builds the type of the triangle.
void BuildGeometricTriangleType()
{
    // GEOMETRIC_TRIANGLE does not appear in the list above, so this call is what builds it here.
    GEOMETRIC_TRIANGLE::GetStaticMetaType();
}
} // namespace

// The two registrations differ in function and module name and share their last two strings.
// Neither names the other, so neither function may count on the other having run.
REGISTER_MODULE_INIT(BuildGeometricTypes, "BUILD_GEOMETRIC", "MEMORY META", "QOR_KERNEL");
REGISTER_MODULE_INIT(BuildGeometricTriangleType, "BUILD_GEOMETRIC_TRIANGLE", "MEMORY META", "QOR_KERNEL");
