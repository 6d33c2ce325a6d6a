/*
 * Describes the image reference to the meta system as a raster reference whose target type is
 * RASTER_IMAGE's.
 */
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_ref.h"

#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_reference_type.h"

RASTER_DEFINE_REFERENCE_BUILDER(RASTER_IMAGE_REF)

void RASTER_IMAGE_REF::DefineMetaType(META_TYPE &type)
{
    DefineRasterReferenceType(type, "RASTER_IMAGE_REF", sizeof(RASTER_IMAGE_REF),
                              RASTER_IMAGE::GetStaticMetaType());
}
