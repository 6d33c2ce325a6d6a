/*
 * Describes the four-real colour to the meta type system as a value class based on the real pixel
 * type.
 */
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_color.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(RASTER_COLOR)

void RASTER_COLOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "RASTER_COLOR", sizeof(RASTER_COLOR),
                        GetStaticMetaTypeOf<RASTER_RGBA_REAL_PIXEL>());
}
