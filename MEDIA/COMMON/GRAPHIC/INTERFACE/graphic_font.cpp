#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

GRAPHIC_FONT::GRAPHIC_FONT()
{
    CheckFirstConstruction(this);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_FONT)

void GRAPHIC_FONT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_FONT", sizeof(GRAPHIC_FONT), META_OBJECT::GetStaticMetaType());
}
