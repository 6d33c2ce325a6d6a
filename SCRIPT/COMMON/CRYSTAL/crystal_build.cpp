#include "KERNEL/COMMON/META/OBJECT/meta_lua_binding.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "SCRIPT/COMMON/CRYSTAL/crystal_entity.h"
#include "SCRIPT/COMMON/CRYSTAL/crystal_property_set.h"
#include "SCRIPT/COMMON/CRYSTAL/crystal_trigger_action.h"
#include "SCRIPT/COMMON/CRYSTAL/crystal_trigger_condition.h"

namespace
{
// Enters the types of the behaviour language and the Lua classes of its entities, property
// sets and trigger parts.
void BuildCrystalTypes()
{
    CRYSTAL_ENTITY::GetStaticMetaType();
    RegisterLuaBinding(CRYSTAL_ENTITY::GetLuaBinding());
    CRYSTAL_PROPERTY_SET::GetStaticMetaType();
    RegisterLuaBinding(CRYSTAL_PROPERTY_SET::GetLuaBinding());
    RegisterLuaBinding(CRYSTAL_TRIGGER_ACTION::GetLuaBinding());
    RegisterLuaBinding(CRYSTAL_TRIGGER_CONDITION::GetLuaBinding());
}
} // namespace

REGISTER_MODULE_INIT(BuildCrystalTypes, "BUILD_CRYSTAL", "MEMORY META", "QOR_KERNEL");
