#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_tex_image_format.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

RASTER_TEX_IMAGE_FORMAT::RASTER_TEX_IMAGE_FORMAT()
    : SettingA(0), SettingB(0), SettingC(1), SettingDArray(), SettingEArray()
{
}

PRIMITIVE_TEXT RASTER_TEX_IMAGE_FORMAT::GetExtension() const
{
    return PRIMITIVE_TEXT(".tex");
}

META_DEFINE_CLASS_BUILDER(RASTER_TEX_IMAGE_FORMAT)

void RASTER_TEX_IMAGE_FORMAT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "RASTER_TEX_IMAGE_FORMAT", sizeof(RASTER_TEX_IMAGE_FORMAT),
                        RASTER_IMAGE_FORMAT::GetStaticMetaType());
}
