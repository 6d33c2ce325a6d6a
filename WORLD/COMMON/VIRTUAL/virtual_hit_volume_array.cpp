/*
 * Describes the sphere array to the reflection as a collection whose item type is the hit volume
 * itself, not a reference to it.
 */
#include "WORLD/COMMON/VIRTUAL/virtual_hit_volume_array.h"

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

META_DEFINE_CLASS_BUILDER(
    VIRTUAL_HIT_VOLUME_ARRAY,
    META_CLASS_TYPE_OF_<VIRTUAL_HIT_VOLUME_ARRAY, META_ARRAY_TYPE_OF_<VIRTUAL_HIT_VOLUME_ARRAY>>)

void VIRTUAL_HIT_VOLUME_ARRAY::DefineMetaType(META_TYPE &type)
{
    META_TYPE *item_type = VIRTUAL_HIT_VOLUME::GetStaticMetaType();
    // The same item type serves as the template argument, so the two must change together.
    type.SetItemType(item_type);
    type.AddTemplateArgument(META_QUALIFIED_TYPE(item_type, false, false, false));
    DefineClassMetaType(type, "VIRTUAL_HIT_VOLUME_ARRAY", sizeof(VIRTUAL_HIT_VOLUME_ARRAY),
                        META_COLLECTION::GetStaticMetaType());
}
