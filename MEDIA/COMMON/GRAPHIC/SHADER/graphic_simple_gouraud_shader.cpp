/*
 * Registers the class in the meta type system as a kind of GRAPHIC_GPU_SHADER; its constructor
 * sets nothing and only makes the construction check.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_simple_gouraud_shader.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

GRAPHIC_SIMPLE_GOURAUD_SHADER::GRAPHIC_SIMPLE_GOURAUD_SHADER()
{
    CheckFirstConstruction(this);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SIMPLE_GOURAUD_SHADER)

void GRAPHIC_SIMPLE_GOURAUD_SHADER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SIMPLE_GOURAUD_SHADER", sizeof(GRAPHIC_SIMPLE_GOURAUD_SHADER),
                        GRAPHIC_GPU_SHADER::GetStaticMetaType());
}
