#include "KERNEL/COMMON/META/TYPE/meta_method.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "WORLD/COMMON/VIRTUAL/virtual_application.h"
#include "WORLD/COMMON/VIRTUAL/virtual_camera.h"
#include "WORLD/COMMON/VIRTUAL/virtual_character.h"
#include "WORLD/COMMON/VIRTUAL/virtual_collectable.h"
#include "WORLD/COMMON/VIRTUAL/virtual_entity_reference.h"
#include "WORLD/COMMON/VIRTUAL/virtual_grid.h"
#include "WORLD/COMMON/VIRTUAL/virtual_level.h"
#include "WORLD/COMMON/VIRTUAL/virtual_weapon.h"
#include "WORLD/COMMON/VIRTUAL/virtual_weapon_impact_array.h"

namespace
{
// Builds the reflected types of the world library's application, entities, weapons and worlds,
// then the entity arrays and the declared-only types.
void BuildVirtualApplicationTypes()
{
    VIRTUAL_APPLICATION::GetStaticMetaType();
    VIRTUAL_CAMERA::GetStaticMetaType();
    VIRTUAL_CHARACTER::GetStaticMetaType();
    VIRTUAL_COLLECTABLE::GetStaticMetaType();
    VIRTUAL_ENTITY::GetStaticMetaType();
    VIRTUAL_GRID::GetStaticMetaType();
    VIRTUAL_MARK::GetStaticMetaType();
    VIRTUAL_POSITIONABLE::GetStaticMetaType();
    VIRTUAL_WEAPON::GetStaticMetaType();
    VIRTUAL_WEAPON_IMPACT::GetStaticMetaType();
    VIRTUAL_WORLD::GetStaticMetaType();
    VIRTUAL_LEVEL::GetStaticMetaType();
    VIRTUAL_ENTITY_REF_ARRAY::GetStaticMetaType();
    VIRTUAL_ENTITY_LINK_ARRAY::GetStaticMetaType();
    VIRTUAL_POSITIONABLE_REF_ARRAY::GetStaticMetaType();
    VIRTUAL_POSITIONABLE_LINK_ARRAY::GetStaticMetaType();
    VIRTUAL_CHARACTER_REF_ARRAY::GetStaticMetaType();
    VIRTUAL_REGION_REF_ARRAY::GetStaticMetaType();
    VIRTUAL_WEAPON_IMPACT_ARRAY::GetStaticMetaType();
    DeclareVirtualRepresentationTypes();
    DeclareVirtualLevelTypes();
}

// The results of the GetInstance methods refer to their own types, which hold the methods: the
// references are dropped at shutdown so that the types can go with the type table.
void ReleaseVirtualApplicationTypes()
{
    for (META_TYPE *type : {VIRTUAL_APPLICATION::GetStaticMetaType(), VIRTUAL_WORLD::GetStaticMetaType()})
    {
        for (INT32 index = 0; index < type->GetStaticMethodCount(); ++index)
        {
            META_METHOD *method = type->GetStaticMethod(index);
            if (method->HasResult() && method->GetResult().GetType() == type)
                method->SetResult(META_QUALIFIED_TYPE());
        }
    }
}
} // namespace

REGISTER_MODULE_INIT(BuildVirtualApplicationTypes, "BUILD_VIRTUAL_APPLICATION", "MEMORY META", "QOR_KERNEL");
REGISTER_MODULE_SHUTDOWN(ReleaseVirtualApplicationTypes, "BUILD_VIRTUAL_APPLICATION", "MEMORY META",
                         "QOR_KERNEL");
