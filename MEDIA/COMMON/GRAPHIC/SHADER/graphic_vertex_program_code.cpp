/*
 * Keeps the source text of a vertex program as a reflected attribute and tracks which code is
 * current through its state identifier in the cached device states.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_vertex_program_code.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"

GRAPHIC_VERTEX_PROGRAM_CODE::GRAPHIC_VERTEX_PROGRAM_CODE()
{
    CheckFirstConstruction(this);
}

void GRAPHIC_VERTEX_PROGRAM_CODE::BindVertexProgramCode()
{
    // Converted once to the type of the cached states, so that the value tested and the value
    // stored are the same.
    const UINT32 identifier = UINT32(GetStateIdentifier());
    if (GetCachedDeviceState(GRAPHIC_CACHED_VERTEX_PROGRAM_CODE_STATE_INDEX) != identifier)
        SetCachedDeviceState(GRAPHIC_CACHED_VERTEX_PROGRAM_CODE_STATE_INDEX, identifier);
}

const PRIMITIVE_TEXT &GRAPHIC_VERTEX_PROGRAM_CODE::GetEntryPoint()
{
    // Built at the first call and kept to the end of the program, so the returned reference stays
    // valid for callers that hold it.
    static const PRIMITIVE_TEXT entry_point("Main");
    return entry_point;
}

const PRIMITIVE_TEXT &GRAPHIC_VERTEX_PROGRAM_CODE::GetProfile()
{
    static const PRIMITIVE_TEXT profile("vs_2_0");
    return profile;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_VERTEX_PROGRAM_CODE)

void GRAPHIC_VERTEX_PROGRAM_CODE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_VERTEX_PROGRAM_CODE", sizeof(GRAPHIC_VERTEX_PROGRAM_CODE),
                        GRAPHIC_STATE_IDENTIFIER_OBJECT::GetStaticMetaType());
}

void GRAPHIC_VERTEX_PROGRAM_CODE::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("ProgramCode", META_FIELD_OFFSET(GRAPHIC_VERTEX_PROGRAM_CODE, ProgramCode),
                      PRIMITIVE_TEXT::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
