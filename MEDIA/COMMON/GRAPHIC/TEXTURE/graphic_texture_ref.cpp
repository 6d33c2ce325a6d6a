/*
 * Describes the texture reference to the meta type system as a named, sized reference whose target
 * is the texture's meta type.
 */
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_ref.h"

#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_reference_type.h"

RASTER_DEFINE_REFERENCE_BUILDER(GRAPHIC_TEXTURE_REF)

void GRAPHIC_TEXTURE_REF::DefineMetaType(META_TYPE &type)
{
    DefineRasterReferenceType(type, "GRAPHIC_TEXTURE_REF", sizeof(GRAPHIC_TEXTURE_REF),
                              GRAPHIC_TEXTURE::GetStaticMetaType());
}
