/*
 * Registers the interest's offset record with the meta type system, by name and size, as derived
 * from META_OBJECT.
 */
#include "COMMON/EXECUTION/game_camera_interest_offset.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(GAME_CAMERA_INTEREST_OFFSET)

void GAME_CAMERA_INTEREST_OFFSET::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_CAMERA_INTEREST_OFFSET", sizeof(GAME_CAMERA_INTEREST_OFFSET),
                        META_OBJECT::GetStaticMetaType());
}
