/*
 * Describes the image reference array to the meta system as an array type based on
 * META_COLLECTION, with RASTER_IMAGE_REF as its item type.
 */
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_ref_array.h"

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

META_DEFINE_CLASS_BUILDER(
    RASTER_IMAGE_REF_ARRAY,
    META_CLASS_TYPE_OF_<RASTER_IMAGE_REF_ARRAY, META_ARRAY_TYPE_OF_<RASTER_IMAGE_REF_ARRAY>>)

void RASTER_IMAGE_REF_ARRAY::DefineMetaType(META_TYPE &type)
{
    META_TYPE *item_type = RASTER_IMAGE_REF::GetStaticMetaType();
    type.SetItemType(item_type);
    DefineClassMetaType(type, "RASTER_IMAGE_REF_ARRAY", sizeof(RASTER_IMAGE_REF_ARRAY),
                        META_COLLECTION::GetStaticMetaType());
    // The item type is also the template argument, with its three flags off.
    type.AddTemplateArgument(META_QUALIFIED_TYPE(item_type, false, false, false));
}
