/*
 * Packs a table of shader constant evaluators into one image of four-float registers.
 * PrepareConstants counts the registers and sizes the image; FillConstants walks the table with a
 * running register index, at which each evaluator either writes its values or is stepped over. The
 * cached constants state and the frame stamp together decide between a full fill and one of the
 * changed evaluators only. The count WriteEvaluator returns has to agree with GetRegisterCount, or
 * the evaluators that follow would move to other registers.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_vertex_program_constants.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

namespace
{
// Writes the evaluator into the registers from image, at most room of them, and answers its
// register count. Each value is copied out first, so that the compiler knows the getter's
// answer does not overlap the image and moves whole columns.
inline INT32 WriteEvaluator(GRAPHIC_SHADER_CONSTANT_EVALUATOR &evaluator, MATH_VECTOR_4 *image, INT32 room)
{
    switch (evaluator.EvaluationType)
    {
    case GRAPHIC_SHADER_CONSTANT_EVALUATOR::KIND_Matrix4x4:
        // Without a matrix, or with fewer than four registers left, nothing is written and the
        // registers keep their former values. Four are counted all the same, so that later
        // evaluators keep their places.
        if (const MATH_MATRIX_4X4 *matrix = evaluator.GetMatrix4x4(); matrix != nullptr && room >= 4)
        {
            const MATH_MATRIX_4X4 value = *matrix;
            const REAL32(&m)[4][4] = value.Element;
            // Each register takes a column, so row 3 of the matrix ends up in the four last
            // components.
            image[0] = MATH_VECTOR_4(m[0][0], m[1][0], m[2][0], m[3][0]);
            image[1] = MATH_VECTOR_4(m[0][1], m[1][1], m[2][1], m[3][1]);
            image[2] = MATH_VECTOR_4(m[0][2], m[1][2], m[2][2], m[3][2]);
            image[3] = MATH_VECTOR_4(m[0][3], m[1][3], m[2][3], m[3][3]);
        }
        return 4;
    case GRAPHIC_SHADER_CONSTANT_EVALUATOR::KIND_Vector4:
        if (const MATH_VECTOR_4 *vector = evaluator.GetVector4(); vector != nullptr && room >= 1)
            image[0] = *vector;
        return 1;
    case GRAPHIC_SHADER_CONSTANT_EVALUATOR::KIND_Matrix3x3:
        if (const MATH_MATRIX_3X3 *matrix = evaluator.GetMatrix3x3(); matrix != nullptr && room >= 3)
        {
            const MATH_MATRIX_3X3 value = *matrix;
            const REAL32(&m)[3][3] = value.Element;
            // A column has three elements here; the fourth component is filled with 0.
            image[0] = MATH_VECTOR_4(m[0][0], m[1][0], m[2][0], 0.0f);
            image[1] = MATH_VECTOR_4(m[0][1], m[1][1], m[2][1], 0.0f);
            image[2] = MATH_VECTOR_4(m[0][2], m[1][2], m[2][2], 0.0f);
        }
        return 3;
    case GRAPHIC_SHADER_CONSTANT_EVALUATOR::KIND_Vector4Table:
    {
        const MATH_VECTOR_4_ARRAY *table = evaluator.GetVector4Table();
        const INT32 count = table != nullptr ? table->GetItemCount() : 0;
        // Writing stops at the room left, but the full count is returned: 5 items with room for 3
        // write three registers and answer 5, which leaves the next evaluator a room of -2 and so
        // nothing to write.
        for (INT32 item_index = 0; item_index < count && item_index < room; ++item_index)
            image[item_index] = (*table)[item_index];
        return count;
    }
    // A kind without a case here, such as a matrix table, takes no register.
    default:
        return 0;
    }
}
} // namespace

GRAPHIC_VERTEX_PROGRAM_CONSTANTS::GRAPHIC_VERTEX_PROGRAM_CONSTANTS()
    : FrameStamp(-1), PreparedItemCount(0), ItHasVectorTable(false)
{
    CheckFirstConstruction(this);
}

void GRAPHIC_VERTEX_PROGRAM_CONSTANTS::PrepareConstants()
{
    // No frame counter from 0 up equals -1, so the next fill is a full one and replaces the zeros
    // set below.
    FrameStamp = -1;
    PreparedItemCount = ConstantTable.GetItemCount();
    ItHasVectorTable = false;
    // Empty entries are passed over here, in the count and in the fill alike, so they take no
    // register.
    for (INT32 index = 0; index < PreparedItemCount; ++index)
        if (const GRAPHIC_SHADER_CONSTANT_EVALUATOR *evaluator = ConstantTable[index].Get())
            ItHasVectorTable |=
                evaluator->EvaluationType == GRAPHIC_SHADER_CONSTANT_EVALUATOR::KIND_Vector4Table;
    RegisterImage.assign(std::size_t(CountRegisters()), MATH_VECTOR_4(0.0f, 0.0f, 0.0f, 0.0f));
}

void GRAPHIC_VERTEX_PROGRAM_CONSTANTS::FillConstants()
{
    // Only a table of another length or a vector table can need more registers than prepared.
    if ((PreparedItemCount != ConstantTable.GetItemCount() || ItHasVectorTable) &&
        CountRegisters() != INT32(RegisterImage.size()))
        PrepareConstants();
    const UINT32 identifier = UINT32(GetStateIdentifier());
    const INT32 frame_counter = GRAPHIC_SYSTEM::GetFrameCounter();
    // Two fills in frame 7 with no other constants object between them make the second a partial
    // one; a fill in frame 8, or after another object's fill, is full again.
    const bool it_is_full = GetCachedDeviceState(GRAPHIC_CACHED_CONSTANTS_STATE_INDEX) != identifier ||
                            FrameStamp != frame_counter;
    if (it_is_full)
    {
        SetCachedDeviceState(GRAPHIC_CACHED_CONSTANTS_STATE_INDEX, identifier);
        FrameStamp = frame_counter;
    }
    MATH_VECTOR_4 *image = RegisterImage.data();
    // Taken from the image and not from the table, so that the room passed on is the storage that
    // exists.
    const INT32 register_count = INT32(RegisterImage.size());
    INT32 register_index = 0;
    for (INT32 index = 0; index < ConstantTable.GetItemCount(); ++index)
    {
        GRAPHIC_SHADER_CONSTANT_EVALUATOR *evaluator = ConstantTable[index].Get();
        if (evaluator == nullptr)
            continue;
        // An unchanged evaluator still moves the index: after an unchanged 4 x 4 matrix at
        // register 0, a changed vector is written at register 4.
        if (it_is_full || evaluator->HasChanged())
            register_index +=
                WriteEvaluator(*evaluator, image + register_index, register_count - register_index);
        else
            register_index += evaluator->GetRegisterCount();
    }
}

// A 4 x 4 matrix, an empty entry, a vector and a 3 x 3 matrix give 4 + 0 + 1 + 3 = 8.
INT32 GRAPHIC_VERTEX_PROGRAM_CONSTANTS::CountRegisters()
{
    INT32 count = 0;
    for (INT32 index = 0; index < ConstantTable.GetItemCount(); ++index)
        if (GRAPHIC_SHADER_CONSTANT_EVALUATOR *evaluator = ConstantTable[index].Get())
            count += evaluator->GetRegisterCount();
    return count;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_VERTEX_PROGRAM_CONSTANTS)

void GRAPHIC_VERTEX_PROGRAM_CONSTANTS::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_VERTEX_PROGRAM_CONSTANTS", sizeof(GRAPHIC_VERTEX_PROGRAM_CONSTANTS),
                        GRAPHIC_STATE_IDENTIFIER_OBJECT::GetStaticMetaType());
}

void GRAPHIC_VERTEX_PROGRAM_CONSTANTS::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("ConstantTable", META_FIELD_OFFSET(GRAPHIC_VERTEX_PROGRAM_CONSTANTS, ConstantTable),
                      GRAPHIC_SHADER_CONSTANT_EVALUATOR_REF_ARRAY::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}
