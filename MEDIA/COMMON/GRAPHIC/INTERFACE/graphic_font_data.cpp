#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_data.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

GRAPHIC_FONT_DATA::GRAPHIC_FONT_DATA()
{
    CheckFirstConstruction(this);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_FONT_DATA)

void GRAPHIC_FONT_DATA::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_FONT_DATA", sizeof(GRAPHIC_FONT_DATA),
                        META_OBJECT::GetStaticMetaType());
}
