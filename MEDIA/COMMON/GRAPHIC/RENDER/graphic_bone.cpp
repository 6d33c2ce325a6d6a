#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_bone.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

GRAPHIC_BONE::GRAPHIC_BONE()
{
    CheckFirstConstruction(this);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_BONE)

void GRAPHIC_BONE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_BONE", sizeof(GRAPHIC_BONE),
                        SPATIAL_DYNAMIC_HIERARCHY_NODE::GetStaticMetaType());
}
