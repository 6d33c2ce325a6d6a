/*
 * Builds the shared default object on demand and describes the class to the meta system as a child
 * of META_OBJECT.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_information.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

GRAPHIC_SHADER_INFORMATION::GRAPHIC_SHADER_INFORMATION()
{
    CheckFirstConstruction(this);
}

GRAPHIC_SHADER_INFORMATION &GRAPHIC_SHADER_INFORMATION::GetDefault()
{
    // Constructed on the first call; later calls return the same object.
    static GRAPHIC_SHADER_INFORMATION information;
    return information;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SHADER_INFORMATION)

void GRAPHIC_SHADER_INFORMATION::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER_INFORMATION", sizeof(GRAPHIC_SHADER_INFORMATION),
                        META_OBJECT::GetStaticMetaType());
}
