#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_light.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

GRAPHIC_DYNAMIC_LIGHT::GRAPHIC_DYNAMIC_LIGHT()
{
    CheckFirstConstruction(this);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_DYNAMIC_LIGHT)

void GRAPHIC_DYNAMIC_LIGHT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_DYNAMIC_LIGHT", sizeof(GRAPHIC_DYNAMIC_LIGHT),
                        GRAPHIC_DYNAMIC_OBJECT::GetStaticMetaType());
}
