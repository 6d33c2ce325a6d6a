#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_object.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

GRAPHIC_INTERFACE_OBJECT::GRAPHIC_INTERFACE_OBJECT()
{
    CheckFirstConstruction(this);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_INTERFACE_OBJECT)

void GRAPHIC_INTERFACE_OBJECT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_INTERFACE_OBJECT", sizeof(GRAPHIC_INTERFACE_OBJECT),
                        META_OBJECT::GetStaticMetaType());
}
