/*
 * Describes the texture reference array to the meta type system as a collection. The reference's
 * meta type is fetched first, because it serves both as the item type and as the template
 * argument.
 */
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_ref_array.h"

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

META_DEFINE_CLASS_BUILDER(
    GRAPHIC_TEXTURE_REF_ARRAY,
    META_CLASS_TYPE_OF_<GRAPHIC_TEXTURE_REF_ARRAY, META_ARRAY_TYPE_OF_<GRAPHIC_TEXTURE_REF_ARRAY>>)

void GRAPHIC_TEXTURE_REF_ARRAY::DefineMetaType(META_TYPE &type)
{
    META_TYPE *item_type = GRAPHIC_TEXTURE_REF::GetStaticMetaType();
    type.SetItemType(item_type);
    DefineClassMetaType(type, "GRAPHIC_TEXTURE_REF_ARRAY", sizeof(GRAPHIC_TEXTURE_REF_ARRAY),
                        META_COLLECTION::GetStaticMetaType());
    type.AddTemplateArgument(META_QUALIFIED_TYPE(item_type, false, false, false));
}
