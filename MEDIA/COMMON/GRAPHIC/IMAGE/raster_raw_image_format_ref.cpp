/*
 * Builds the runtime type of the reference class, with the raw format's type as the target its
 * objects must have.
 */
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_raw_image_format_ref.h"

#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_reference_type.h"

RASTER_DEFINE_REFERENCE_BUILDER(RASTER_RAW_IMAGE_FORMAT_REF)

void RASTER_RAW_IMAGE_FORMAT_REF::DefineMetaType(META_TYPE &type)
{
    DefineRasterReferenceType(type, "RASTER_RAW_IMAGE_FORMAT_REF", sizeof(RASTER_RAW_IMAGE_FORMAT_REF),
                              RASTER_RAW_IMAGE_FORMAT::GetStaticMetaType());
}
