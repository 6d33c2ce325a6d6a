#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_state_identifier_object.h"

// A vertex program with its constants, bound through the vertex-program cache. Its code and
// constant table grow from this.
class GRAPHIC_VERTEX_PROGRAM : public GRAPHIC_STATE_IDENTIFIER_OBJECT
{
public:
    // Counts 0, the next state identifier.
    GRAPHIC_VERTEX_PROGRAM();

    // Makes the program current (its identifier into the vertex-program cache when it differs)
    // and fills its constants.
    virtual void BindVertexProgram();
    // Evaluates the constant table into the program's registers; no table yet.
    virtual void FillConstants() {}

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing yet.
    static void RegisterMetaMembers(META_TYPE &) {}
};

typedef COUNTED_REF_TO_<GRAPHIC_VERTEX_PROGRAM> GRAPHIC_VERTEX_PROGRAM_REF;
