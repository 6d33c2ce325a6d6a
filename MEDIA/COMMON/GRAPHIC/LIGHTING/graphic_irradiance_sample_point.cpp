#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_irradiance_sample_point.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

GRAPHIC_IRRADIANCE_SAMPLE_POINT::GRAPHIC_IRRADIANCE_SAMPLE_POINT()
{
    CheckFirstConstruction(this);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_IRRADIANCE_SAMPLE_POINT)

void GRAPHIC_IRRADIANCE_SAMPLE_POINT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_IRRADIANCE_SAMPLE_POINT", sizeof(GRAPHIC_IRRADIANCE_SAMPLE_POINT),
                        META_OBJECT::GetStaticMetaType());
}
