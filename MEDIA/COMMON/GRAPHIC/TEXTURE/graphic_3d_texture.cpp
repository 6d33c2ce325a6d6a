/*
 * Registers the volume texture class with the meta type system, as a class derived from
 * GRAPHIC_TEXTURE.
 */
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_3d_texture.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(GRAPHIC_3D_TEXTURE)

void GRAPHIC_3D_TEXTURE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_3D_TEXTURE", sizeof(GRAPHIC_3D_TEXTURE),
                        GRAPHIC_TEXTURE::GetStaticMetaType());
}
