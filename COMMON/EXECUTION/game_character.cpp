#include "COMMON/EXECUTION/game_character.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_hierarchy_node.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_object.h"

META_DEFINE_CLASS_BUILDER(GAME_CHARACTER)

void GAME_CHARACTER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_CHARACTER", sizeof(GAME_CHARACTER),
                        VIRTUAL_POSITIONABLE::GetStaticMetaType());
}

SPATIAL_DYNAMIC_HIERARCHY_NODE *GAME_CHARACTER::GetRootNode() const
{
    const SPATIAL_DYNAMIC_OBJECT *graphic_object = FindGraphicObject(false);
    if (graphic_object == nullptr || graphic_object->RootNode.IsNull())
        return nullptr;
    return graphic_object->RootNode->GetNode("player_1_center");
}

void GAME_CHARACTER::UpdatePose(REAL32)
{
}
