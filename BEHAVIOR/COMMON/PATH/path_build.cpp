#include "BEHAVIOR/COMMON/PATH/path_world.h"
#include "KERNEL/COMMON/META/OBJECT/meta_lua_binding.h"
#include "KERNEL/COMMON/META/TYPE/meta_type.h"
#include "KERNEL/COMMON/META/module_table.h"

namespace
{
// The library entry: nothing to start.
void InitializeBehaviorLibrary()
{
}

// Builds the types of the path unit in their order, and enters the Lua class of the world.
void BuildPathTypes()
{
    PATH_NODE::GetStaticMetaType();
    PATH_OBJECT::GetStaticMetaType();
    PATH_POINT::GetStaticMetaType();
    PATH_SEGMENT::GetStaticMetaType();
    PATH_WORLD::GetStaticMetaType();
    PATH_NODE_LINK::GetStaticMetaType();
    PATH_NODE_REF::GetStaticMetaType();
    PATH_NODE_REF_ARRAY::GetStaticMetaType();
    PATH_OBJECT_REF::GetStaticMetaType();
    PATH_OBJECT_REF_ARRAY::GetStaticMetaType();
    PATH_SEGMENT_REF::GetStaticMetaType();
    PATH_SEGMENT_REF_ARRAY::GetStaticMetaType();
    PATH_WORLD_REF::GetStaticMetaType();
    RegisterLuaBinding(PATH_WORLD::GetLuaBinding());
}
} // namespace

REGISTER_MODULE_INIT(InitializeBehaviorLibrary, "QOR_BEHAVIOR", "QOR_KERNEL", "");
REGISTER_MODULE_INIT(BuildPathTypes, "BUILD_PATH", "MEMORY META", "QOR_KERNEL");
