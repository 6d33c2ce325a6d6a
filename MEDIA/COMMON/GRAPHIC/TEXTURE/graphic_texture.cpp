/*
 * Supplies the base texture's mipmapping switch and its reflection data, with the sampling states
 * as a persistent field of each object and the switch as a static one.
 */
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

// One switch shared by all textures, on from the start.
bool GRAPHIC_TEXTURE::UseMipmapping = true;

GRAPHIC_TEXTURE::GRAPHIC_TEXTURE()
{
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_TEXTURE)

void GRAPHIC_TEXTURE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_TEXTURE", sizeof(GRAPHIC_TEXTURE),
                        GRAPHIC_STATE_IDENTIFIER_OBJECT::GetStaticMetaType());
}

void GRAPHIC_TEXTURE::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("TextureStates", META_FIELD_OFFSET(GRAPHIC_TEXTURE, TextureStates),
                      GRAPHIC_TEXTURE_STATES::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    // Registered by address rather than by offset, since the value lies outside the objects.
    type.AddStaticAttribute("UseMipmapping", &UseMipmapping, GetStaticMetaTypeOf<bool>(), META_TEXT(),
                            META_ATTRIBUTE_StaticField);
}
