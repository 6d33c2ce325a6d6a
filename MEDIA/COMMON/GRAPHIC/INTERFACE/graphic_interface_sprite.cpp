#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_sprite.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

GRAPHIC_INTERFACE_SPRITE::GRAPHIC_INTERFACE_SPRITE()
{
    CheckFirstConstruction(this);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_INTERFACE_SPRITE)

void GRAPHIC_INTERFACE_SPRITE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_INTERFACE_SPRITE", sizeof(GRAPHIC_INTERFACE_SPRITE),
                        GRAPHIC_INTERFACE_OBJECT::GetStaticMetaType());
}
