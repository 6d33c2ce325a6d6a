/*
 * Describes the counted format reference to the meta type system by name, size and the meta type
 * it points to.
 */
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_format_ref.h"

#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_reference_type.h"

RASTER_DEFINE_REFERENCE_BUILDER(RASTER_IMAGE_FORMAT_REF)

void RASTER_IMAGE_FORMAT_REF::DefineMetaType(META_TYPE &type)
{
    DefineRasterReferenceType(type, "RASTER_IMAGE_FORMAT_REF", sizeof(RASTER_IMAGE_FORMAT_REF),
                              RASTER_IMAGE_FORMAT::GetStaticMetaType());
}
