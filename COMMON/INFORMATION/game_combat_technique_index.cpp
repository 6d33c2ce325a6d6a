/*
 * Builds the technique index's enumeration type, holding it in a function-local static slot.
 */
#include "COMMON/INFORMATION/game_combat_technique_index.h"

#include "KERNEL/COMMON/META/TYPE/meta_enum_type.h"

META_TYPE *GetCombatTechniqueIndexMetaType()
{
    static META_TYPE_REF slot;
    return BuildEnumMetaType(slot, "GAME_COMBAT_TECHNIQUE_INDEX");
}
