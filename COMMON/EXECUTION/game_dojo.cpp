/*
 * Registers the arena type with the reflection under its sector base, adding no behaviour.
 */
#include "COMMON/EXECUTION/game_dojo.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(GAME_DOJO)

void GAME_DOJO::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_DOJO", sizeof(GAME_DOJO), VIRTUAL_SECTOR::GetStaticMetaType());
}
