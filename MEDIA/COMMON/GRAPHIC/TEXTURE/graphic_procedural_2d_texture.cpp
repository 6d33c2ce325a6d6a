/*
 * Enters the procedural texture under its own type name with GRAPHIC_2D_TEXTURE as ancestor, so
 * kind tests for 2D textures accept it too.
 */
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_procedural_2d_texture.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(GRAPHIC_PROCEDURAL_2D_TEXTURE)

void GRAPHIC_PROCEDURAL_2D_TEXTURE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_PROCEDURAL_2D_TEXTURE", sizeof(GRAPHIC_PROCEDURAL_2D_TEXTURE),
                        GRAPHIC_2D_TEXTURE::GetStaticMetaType());
}
