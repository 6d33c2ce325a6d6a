/*
 * Forces the mesh library's meta types into being at start-up, when the module table runs the
 * function registered at the end, and connects the dynamic vertex buffer pool to the screen.
 */
#include "KERNEL/COMMON/CALLABLE/callable_void_method_table_real_connection_1_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_dynamic_vertex_buffer_pool_dx9.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_dynamic_worldspace_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_transparent_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_mesh_ref_array.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_skin_ref.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_skinning_shader_ref.h"

namespace
{
// Enters the mesh library's types in the type table and lets the screen's device reset keep the
// dynamic vertex buffers.
void BuildGraphicMeshTypes()
{
    // The returned types are dropped because the call itself is what matters. A new class of this
    // library that streams or attributes refer to needs its own line here.
    GRAPHIC_DYNAMIC_WORLDSPACE_MESH::GetStaticMetaType();
    GRAPHIC_INDEX_BUFFER::GetStaticMetaType();
    CALLABLE_VOID_METHOD_TABLE_REAL_CONNECTION_1_OF_<GRAPHIC_MESH, GEOMETRIC_BOX>::GetStaticMetaType();
    CALLABLE_VOID_METHOD_TABLE_REAL_CONNECTION_1_OF_<GRAPHIC_MESH, GEOMETRIC_SPHERE>::GetStaticMetaType();
    GRAPHIC_MESH::GetStaticMetaType();
    GRAPHIC_SKIN::GetStaticMetaType();
    GRAPHIC_TRANSPARENT_MESH::GetStaticMetaType();
    GRAPHIC_VERTEX_BUFFER::GetStaticMetaType();
    GRAPHIC_VERTEX_FORMAT::GetStaticMetaType();
    GRAPHIC_MESH_REF::GetStaticMetaType();
    GRAPHIC_MESH_REF_ARRAY::GetStaticMetaType();
    GRAPHIC_SKIN_REF::GetStaticMetaType();
    GRAPHIC_SKINNING_SHADER_REF::GetStaticMetaType();
    GRAPHIC_DYNAMIC_VERTEX_BUFFER_POOL_DX9::ConnectToScreen();
}
} // namespace

// Registration happens during static initialisation, and the function itself runs when the module
// table calls it.
REGISTER_MODULE_INIT(BuildGraphicMeshTypes, "BUILD_GRAPHIC_MESH", "MEMORY META", "QOR_KERNEL");
