/*
 * Registers a class under GRAPHIC_GPU_SHADER in the meta type system; its constructor sets no
 * value beyond what the base constructor leaves.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_static_gpu_shader.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

GRAPHIC_STATIC_GPU_SHADER::GRAPHIC_STATIC_GPU_SHADER()
{
    CheckFirstConstruction(this);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_STATIC_GPU_SHADER)

void GRAPHIC_STATIC_GPU_SHADER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_STATIC_GPU_SHADER", sizeof(GRAPHIC_STATIC_GPU_SHADER),
                        GRAPHIC_GPU_SHADER::GetStaticMetaType());
}
