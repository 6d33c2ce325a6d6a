#pragma once

#include "KERNEL/COMMON/MATH/math_vector_4.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_state_identifier_object.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_ref_array.h"

#include <vector>

// The constants of a vertex program: a table of evaluators filled, in order, into an image of
// four-float registers that stays with the object. A vector takes one register, a 4 x 4
// matrix four (one column each), a 3 x 3 matrix three, a vector table one per item, a matrix
// table none.
class GRAPHIC_VERTEX_PROGRAM_CONSTANTS : public GRAPHIC_STATE_IDENTIFIER_OBJECT
{
public:
    // The evaluators in register order.
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_REF_ARRAY ConstantTable;

    // Counts 0, the next state identifier, an empty table and image, not filled.
    GRAPHIC_VERTEX_PROGRAM_CONSTANTS();

    // Sizes the register image for the table and forgets the frame of the last full fill.
    void PrepareConstants();
    // Fills the register image: every evaluator when another constants object was filled last
    // or the frame changed, else only those whose HasChanged is true, at the same registers. A
    // table grown since the preparation is prepared again first.
    void FillConstants();

    // The register image.
    const std::vector<MATH_VECTOR_4> &GetRegisterImage() const { return RegisterImage; }
    // The frame counter of the last full fill; -1 since the preparation.
    INT32 GetFrameStamp() const { return FrameStamp; }

    GRAPHIC_DECLARE_CLASS()
    // Registers ConstantTable, persistent.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // The number of registers the table takes now.
    INT32 CountRegisters();

    INT32 FrameStamp;
    // The table's length at the preparation, and whether it held a vector table.
    INT32 PreparedItemCount;
    bool ItHasVectorTable;
    std::vector<MATH_VECTOR_4> RegisterImage;
};

#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_vertex_program_constants_ref.h"
