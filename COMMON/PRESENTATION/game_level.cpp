/*
 * Registers the level's meta type under META_OBJECT and starts it with no combat and no sequence
 * kind.
 */
#include "COMMON/PRESENTATION/game_level.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(GAME_LEVEL)

void GAME_LEVEL::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_LEVEL", sizeof(GAME_LEVEL), META_OBJECT::GetStaticMetaType());
}

GAME_LEVEL::GAME_LEVEL() : CurrentCombat(), SequenceCombatKind(NO_COMBAT_KIND)
{
}
