#pragma once

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_state_identifier_object.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_vertex_program_code.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_vertex_program_constants.h"

// A vertex program: its code and its constants object, bound through the vertex-program cache.
class GRAPHIC_VERTEX_PROGRAM : public GRAPHIC_STATE_IDENTIFIER_OBJECT
{
public:
    // The constants object; may be empty.
    GRAPHIC_VERTEX_PROGRAM_CONSTANTS_REF Constants;
    // The code; may be empty.
    GRAPHIC_VERTEX_PROGRAM_CODE_REF Code;

    // Counts 0, the next state identifier, neither constants nor code.
    GRAPHIC_VERTEX_PROGRAM();

    // Makes the program current (its identifier into the vertex-program cache and its code
    // bound when it differs) and fills its constants.
    virtual void BindVertexProgram();
    // Fills the constants object's registers; nothing without one.
    virtual void FillConstants();
    // Prepares the constants object; nothing without one.
    void PrepareConstants();

    GRAPHIC_DECLARE_CLASS()
    // Registers Constants and Code, persistent; reading prepares the constants.
    static void RegisterMetaMembers(META_TYPE &type);
};

// Holders of vertex programs find their reference type with the program.
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_vertex_program_ref.h"
