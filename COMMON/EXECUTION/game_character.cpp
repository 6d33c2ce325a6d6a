/*
 * Sets a character's start poses to neutral and answers node lookups by way of FindModelNode,
 * which GetRootNode shares and which asks the root of the drawn object for the name.
 */
#include "COMMON/EXECUTION/game_character.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_hierarchy_node.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_object.h"

GAME_CHARACTER::GAME_CHARACTER()
{
    for (INT32 index = 0; index < START_POSE_COUNT; ++index)
    {
        StartPositionTable[index] = MATH_VECTOR_3(0.0f, 0.0f, 0.0f);
        StartRotationTable[index] = MATH_ROTATION();
        StartSecondRotationTable[index] = MATH_ROTATION();
    }
    CheckFirstConstruction(this);
}

SPATIAL_DYNAMIC_HIERARCHY_NODE *GAME_CHARACTER::GetRootNode() const
{
    return FindModelNode("player_1_center");
}

void GAME_CHARACTER::UpdatePose(REAL32)
{
}

SPATIAL_DYNAMIC_HIERARCHY_NODE *GAME_CHARACTER::FindModelNode(const char *name) const
{
    const SPATIAL_DYNAMIC_OBJECT *graphic_object = FindGraphicObject(false);
    // The object is tested before its root, since a character without a drawn object has no root
    // to ask. Callers must expect null in both cases.
    if (graphic_object == nullptr || graphic_object->RootNode.IsNull())
        return nullptr;
    return graphic_object->RootNode->GetNode(name);
}

META_DEFINE_CLASS_BUILDER(GAME_CHARACTER)

void GAME_CHARACTER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_CHARACTER", sizeof(GAME_CHARACTER),
                        VIRTUAL_POSITIONABLE::GetStaticMetaType());
}
