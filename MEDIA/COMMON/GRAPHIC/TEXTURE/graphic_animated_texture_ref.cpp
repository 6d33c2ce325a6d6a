/*
 * Registers the reference to an animated texture with the meta type system, naming
 * GRAPHIC_ANIMATED_TEXTURE as the class it refers to.
 */
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_animated_texture_ref.h"

#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_reference_type.h"

RASTER_DEFINE_REFERENCE_BUILDER(GRAPHIC_ANIMATED_TEXTURE_REF)

void GRAPHIC_ANIMATED_TEXTURE_REF::DefineMetaType(META_TYPE &type)
{
    DefineRasterReferenceType(type, "GRAPHIC_ANIMATED_TEXTURE_REF", sizeof(GRAPHIC_ANIMATED_TEXTURE_REF),
                              GRAPHIC_ANIMATED_TEXTURE::GetStaticMetaType());
}
