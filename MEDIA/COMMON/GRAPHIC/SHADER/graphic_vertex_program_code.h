#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_state_identifier_object.h"

// The source of a vertex program. It is never compiled: binding it selects the device's
// built-in vertex program, whatever the code says.
class GRAPHIC_VERTEX_PROGRAM_CODE : public GRAPHIC_STATE_IDENTIFIER_OBJECT
{
public:
    // The source text, kept as read.
    PRIMITIVE_TEXT ProgramCode;

    // Counts 0, the next state identifier, no code.
    GRAPHIC_VERTEX_PROGRAM_CODE();

    // Makes the code current: its identifier goes into the vertex-program-code cache when it
    // differs. No device call follows, as no device vertex program is ever made from the code.
    void BindVertexProgramCode();

    // The entry point and profile of vertex programs, which nothing uses: "Main" and "vs_2_0".
    static const PRIMITIVE_TEXT &GetEntryPoint();
    static const PRIMITIVE_TEXT &GetProfile();

    GRAPHIC_DECLARE_CLASS()
    // Registers ProgramCode, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};

#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_vertex_program_code_ref.h"
