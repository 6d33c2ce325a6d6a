#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(GRAPHIC_RENDER_TARGET)

void GRAPHIC_RENDER_TARGET::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_RENDER_TARGET", sizeof(GRAPHIC_RENDER_TARGET),
                        META_OBJECT::GetStaticMetaType());
}
