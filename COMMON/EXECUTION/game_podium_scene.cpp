#include "COMMON/EXECUTION/game_podium_scene.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(GAME_PODIUM_SCENE)

void GAME_PODIUM_SCENE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_PODIUM_SCENE", sizeof(GAME_PODIUM_SCENE),
                        GAME_COMBAT::GetStaticMetaType());
}
