/*
 * Fills in the reflected types of holders and arrays for the Define functions that the header's
 * macros generate.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_holder_type_of_.h"

void DefineGraphicHolderType(META_TYPE &type, const char *name, INT32 byte_count, META_TYPE *target_type,
                             bool it_is_link)
{
    DefineClassMetaType(type, name, byte_count, nullptr);
    type.AddTemplateArgument(META_QUALIFIED_TYPE(target_type, false, false, false));
    // Both flags come from one argument, so a holder type is either a reference or a link.
    type.SetItIsReference(!it_is_link);
    type.SetItIsLink(it_is_link);
}

void DefineGraphicArrayType(META_TYPE &type, const char *name, INT32 byte_count, META_TYPE *item_type)
{
    type.SetItemType(item_type);
    DefineClassMetaType(type, name, byte_count, META_COLLECTION::GetStaticMetaType());
    type.AddTemplateArgument(META_QUALIFIED_TYPE(item_type, false, false, false));
}
