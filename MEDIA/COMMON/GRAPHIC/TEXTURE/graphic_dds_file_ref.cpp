/*
 * Registers GRAPHIC_DDS_FILE_REF with the reflection system as a raster reference type whose
 * target is the GRAPHIC_DDS_FILE class.
 */
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_dds_file_ref.h"

#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_reference_type.h"

RASTER_DEFINE_REFERENCE_BUILDER(GRAPHIC_DDS_FILE_REF)

void GRAPHIC_DDS_FILE_REF::DefineMetaType(META_TYPE &type)
{
    DefineRasterReferenceType(type, "GRAPHIC_DDS_FILE_REF", sizeof(GRAPHIC_DDS_FILE_REF),
                              GRAPHIC_DDS_FILE::GetStaticMetaType());
}
