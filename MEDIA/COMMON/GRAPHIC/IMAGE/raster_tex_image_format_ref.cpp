/*
 * Describes the counted reference to a tex format to the meta system through the shared raster
 * helper, passing its name, size and target's meta type.
 */
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_tex_image_format_ref.h"

#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_reference_type.h"

RASTER_DEFINE_REFERENCE_BUILDER(RASTER_TEX_IMAGE_FORMAT_REF)

void RASTER_TEX_IMAGE_FORMAT_REF::DefineMetaType(META_TYPE &type)
{
    DefineRasterReferenceType(type, "RASTER_TEX_IMAGE_FORMAT_REF", sizeof(RASTER_TEX_IMAGE_FORMAT_REF),
                              RASTER_TEX_IMAGE_FORMAT::GetStaticMetaType());
}
