/*
 * Starts a shader with both sort keys at 0 and describes its class to the type system as a child
 * of GRAPHIC_STATE_IDENTIFIER_OBJECT.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

GRAPHIC_SHADER::GRAPHIC_SHADER() : SortingHashValue(0), TransparencyPriority(0)
{
    CheckFirstConstruction(this);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SHADER)

void GRAPHIC_SHADER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER", sizeof(GRAPHIC_SHADER),
                        GRAPHIC_STATE_IDENTIFIER_OBJECT::GetStaticMetaType());
}
