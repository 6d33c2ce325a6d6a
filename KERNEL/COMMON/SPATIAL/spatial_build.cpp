/*
 * Builds the meta types of the spatial library when the module is initialized. One function asks
 * the types for their static meta type, and the registration at the end hands that function to the
 * module system. A new spatial type that has to be known from the start needs a line in the list.
 */
#include "KERNEL/COMMON/CALLABLE/callable_void_method_real_connection_1_of_.h"
#include "KERNEL/COMMON/CALLABLE/callable_void_method_table_real_connection_1_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/SPATIAL/spatial_collision_world.h"
#include "KERNEL/COMMON/SPATIAL/spatial_orthographic_camera.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera_info.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_cluster.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_cluster_box_tree.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_cluster_table.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_portal.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_world.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_zone.h"
#include "KERNEL/COMMON/SPATIAL/spatial_world.h"

namespace
{
// Builds the types of the spatial library.
void BuildSpatialTypes()
{
    // The results are dropped, because the calls are made for their effect of building the types.
    // Naming the connection templates here also instantiates them for these arguments, which a
    // template needs before it has any code.
    CALLABLE_VOID_METHOD_TABLE_REAL_CONNECTION_1_OF_<SPATIAL_CAMERA, MATH_MATRIX_4X4>::GetStaticMetaType();
    CALLABLE_VOID_METHOD_REAL_CONNECTION_1_OF_<SPATIAL_CAMERA, MATH_MATRIX_4X4>::GetStaticMetaType();
    // The order does not have to put base classes first: the camera comes before
    // SPATIAL_DYNAMIC_OBJECT, its base, and its own DefineMetaType asks for the base type.
    SPATIAL_CAMERA::GetStaticMetaType();
    SPATIAL_COLLISION_WORLD::GetStaticMetaType();
    SPATIAL_DYNAMIC_HIERARCHY_NODE::GetStaticMetaType();
    CALLABLE_VOID_METHOD_TABLE_REAL_CONNECTION_1_OF_<SPATIAL_DYNAMIC_OBJECT,
                                                     GEOMETRIC_SPHERE>::GetStaticMetaType();
    CALLABLE_VOID_METHOD_REAL_CONNECTION_1_OF_<SPATIAL_DYNAMIC_OBJECT, GEOMETRIC_SPHERE>::GetStaticMetaType();
    SPATIAL_DYNAMIC_OBJECT::GetStaticMetaType();
    SPATIAL_ORTHOGRAPHIC_CAMERA::GetStaticMetaType();
    CALLABLE_VOID_METHOD_TABLE_REAL_CONNECTION_1_OF_<SPATIAL_PERSPECTIVE_CAMERA,
                                                     GEOMETRIC_PLANE_FRUSTUM>::GetStaticMetaType();
    CALLABLE_VOID_METHOD_REAL_CONNECTION_1_OF_<SPATIAL_PERSPECTIVE_CAMERA,
                                               GEOMETRIC_PLANE_FRUSTUM>::GetStaticMetaType();
    SPATIAL_PERSPECTIVE_CAMERA::GetStaticMetaType();
    SPATIAL_PERSPECTIVE_CAMERA_INFO::GetStaticMetaType();
    SPATIAL_STATIC_CLUSTER::GetStaticMetaType();
    SPATIAL_STATIC_CLUSTER_BOX_TREE::GetStaticMetaType();
    SPATIAL_STATIC_CLUSTER_TABLE::GetStaticMetaType();
    SPATIAL_STATIC_PORTAL::GetStaticMetaType();
    SPATIAL_STATIC_WORLD::GetStaticMetaType();
    SPATIAL_STATIC_ZONE::GetStaticMetaType();
    SPATIAL_STATIC_ZONE_CLUSTER_TABLE::GetStaticMetaType();
    SPATIAL_WORLD::GetStaticMetaType();
    // From here on come the link, reference and reference array types, which are meta types apart
    // from the classes they refer to and need calls of their own.
    SPATIAL_DYNAMIC_HIERARCHY_NODE_LINK::GetStaticMetaType();
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF::GetStaticMetaType();
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF_ARRAY::GetStaticMetaType();
    SPATIAL_DYNAMIC_OBJECT_REF::GetStaticMetaType();
    SPATIAL_DYNAMIC_OBJECT_REF_ARRAY::GetStaticMetaType();
    SPATIAL_PERSPECTIVE_CAMERA_REF::GetStaticMetaType();
    SPATIAL_STATIC_CLUSTER_BOX_TREE_REF::GetStaticMetaType();
    SPATIAL_STATIC_CLUSTER_REF::GetStaticMetaType();
    SPATIAL_STATIC_CLUSTER_REF_ARRAY::GetStaticMetaType();
    SPATIAL_STATIC_PORTAL_REF::GetStaticMetaType();
    SPATIAL_STATIC_PORTAL_REF_ARRAY::GetStaticMetaType();
    SPATIAL_STATIC_ZONE_LINK::GetStaticMetaType();
    SPATIAL_STATIC_ZONE_REF::GetStaticMetaType();
    SPATIAL_STATIC_ZONE_REF_ARRAY::GetStaticMetaType();
}
} // namespace

// The function sits in an unnamed namespace, so this registration is the one way by which it gets
// called. Without it the file would compile and build nothing.
REGISTER_MODULE_INIT(BuildSpatialTypes, "BUILD_SPATIAL", "MEMORY META", "QOR_KERNEL");
