/*
 * Describes the impact array to the type system as a collection whose item type and template
 * argument are both the type of VIRTUAL_WEAPON_IMPACT, so that generic code can learn what the
 * array holds.
 */
#include "WORLD/COMMON/VIRTUAL/virtual_weapon_impact_array.h"

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

META_DEFINE_CLASS_BUILDER(
    VIRTUAL_WEAPON_IMPACT_ARRAY,
    META_CLASS_TYPE_OF_<VIRTUAL_WEAPON_IMPACT_ARRAY, META_ARRAY_TYPE_OF_<VIRTUAL_WEAPON_IMPACT_ARRAY>>)

void VIRTUAL_WEAPON_IMPACT_ARRAY::DefineMetaType(META_TYPE &type)
{
    META_TYPE *item_type = VIRTUAL_WEAPON_IMPACT::GetStaticMetaType();
    type.SetItemType(item_type);
    type.AddTemplateArgument(META_QUALIFIED_TYPE(item_type, false, false, false));
    DefineClassMetaType(type, "VIRTUAL_WEAPON_IMPACT_ARRAY", sizeof(VIRTUAL_WEAPON_IMPACT_ARRAY),
                        META_COLLECTION::GetStaticMetaType());
}
