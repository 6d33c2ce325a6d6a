#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_vertex_program.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"

GRAPHIC_VERTEX_PROGRAM::GRAPHIC_VERTEX_PROGRAM()
{
    CheckFirstConstruction(this);
}

void GRAPHIC_VERTEX_PROGRAM::BindVertexProgram()
{
    const UINT32 identifier = UINT32(GetStateIdentifier());
    if (GetCachedDeviceState(GRAPHIC_CACHED_VERTEX_PROGRAM_STATE_INDEX) != identifier)
        SetCachedDeviceState(GRAPHIC_CACHED_VERTEX_PROGRAM_STATE_INDEX, identifier);
    FillConstants();
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_VERTEX_PROGRAM)

void GRAPHIC_VERTEX_PROGRAM::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_VERTEX_PROGRAM", sizeof(GRAPHIC_VERTEX_PROGRAM),
                        GRAPHIC_STATE_IDENTIFIER_OBJECT::GetStaticMetaType());
}
