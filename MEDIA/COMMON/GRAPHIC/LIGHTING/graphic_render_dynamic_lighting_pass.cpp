#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_dynamic_lighting_pass.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

GRAPHIC_RENDER_DYNAMIC_LIGHTING_PASS::GRAPHIC_RENDER_DYNAMIC_LIGHTING_PASS()
{
    CheckFirstConstruction(this);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_RENDER_DYNAMIC_LIGHTING_PASS)

void GRAPHIC_RENDER_DYNAMIC_LIGHTING_PASS::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_RENDER_DYNAMIC_LIGHTING_PASS",
                        sizeof(GRAPHIC_RENDER_DYNAMIC_LIGHTING_PASS),
                        GRAPHIC_RENDER_PASS::GetStaticMetaType());
}
