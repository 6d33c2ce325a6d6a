/*
 * Describes the image identifier to the reflection system: the type is entered with META_OBJECT as
 * its ancestor, and its one field, the image name, is registered as persistent by its offset in
 * the object.
 */
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_image_identifier.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(GRAPHIC_IMAGE_IDENTIFIER)

void GRAPHIC_IMAGE_IDENTIFIER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_IMAGE_IDENTIFIER", sizeof(GRAPHIC_IMAGE_IDENTIFIER),
                        META_OBJECT::GetStaticMetaType());
}

void GRAPHIC_IMAGE_IDENTIFIER::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("ImageName", META_FIELD_OFFSET(GRAPHIC_IMAGE_IDENTIFIER, ImageName),
                      PRIMITIVE_HASH_TEXT::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
