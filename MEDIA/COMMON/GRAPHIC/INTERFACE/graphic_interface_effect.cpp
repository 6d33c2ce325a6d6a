/*
 * Gives the effect base class its constructor and its runtime type, described under META_OBJECT
 * with the class name and size.
 */
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_effect.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

GRAPHIC_INTERFACE_EFFECT::GRAPHIC_INTERFACE_EFFECT()
{
    CheckFirstConstruction(this);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_INTERFACE_EFFECT)

void GRAPHIC_INTERFACE_EFFECT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_INTERFACE_EFFECT", sizeof(GRAPHIC_INTERFACE_EFFECT),
                        META_OBJECT::GetStaticMetaType());
}
