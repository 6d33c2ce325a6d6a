/*
 * Defines the class's reflected type under META_OBJECT by name and size, and adds no attributes to
 * it.
 */
#include "COMMON/INFORMATION/game_animation_node_name.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(GAME_ANIMATION_NODE_NAME)

void GAME_ANIMATION_NODE_NAME::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_ANIMATION_NODE_NAME", sizeof(GAME_ANIMATION_NODE_NAME),
                        META_OBJECT::GetStaticMetaType());
}
