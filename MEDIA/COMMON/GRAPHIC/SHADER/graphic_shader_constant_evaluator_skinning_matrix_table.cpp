/*
 * Builds the matrices that move a skinned mesh with its bones. BoneTable is the stored input and
 * MatrixTable the derived output, sized by FitMatrixTable after a read or on demand.
 * GetMatrixTable fills it and uses FrameStamp to skip repeated work within a frame.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_skinning_matrix_table.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_bone.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

namespace
{
// A read table sizes its matrices to its bones.
class SKINNING_MATRIX_TABLE_TYPE : public META_TYPE
{
public:
    // MatrixTable is not a registered attribute, so reading restores the bones alone and the
    // matrices need their size set here.
    void EndSerialize(void *address) const override
    {
        static_cast<GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE *>(address)->FitMatrixTable();
    }
};
} // namespace

GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE::
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE()
    : FrameStamp(-1)
{
    EvaluationType = KIND_MatrixTable;
    CheckFirstConstruction(this);
}

void GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE::FitMatrixTable()
{
    MatrixTable.SetItemCount(BoneTable.GetItemCount());
}

const MATH_MATRIX_4X4_ARRAY *GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE::GetMatrixTable()
{
    const INT32 frame = GRAPHIC_SYSTEM::GetFrameCounter();
    // Every later call in the same frame ends here, so a bone moved after the first call shows in
    // the next frame.
    if (FrameStamp == frame)
        return &MatrixTable;
    FrameStamp = frame;
    // The table grows here but does not shrink. With 5 matrices and 3 bones, entries 0 to 2 are
    // computed and 3 and 4 stay as they were.
    if (MatrixTable.GetItemCount() < BoneTable.GetItemCount())
        FitMatrixTable();
    for (INT32 index = 0; index < BoneTable.GetItemCount(); ++index)
    {
        // A link may have no bone behind it, and its index is kept so that the following bones
        // stay in place.
        const GRAPHIC_BONE *bone = BoneTable[index].Get();
        if (bone != nullptr)
            MatrixTable[index].Multiply(bone->MeshToBoneMatrix, bone->LocalToWorldTransformMatrix.Value);
    }
    return &MatrixTable;
}

INT32 GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE::FindBoneIndex(const PRIMITIVE_NAME &name) const
{
    for (INT32 index = 0; index < BoneTable.GetItemCount(); ++index)
    {
        const GRAPHIC_BONE *bone = BoneTable[index].Get();
        if (bone != nullptr && bone->Name == name)
            return index;
    }
    // The constant is the lowest INT32, so it cannot collide with a real index.
    return NO_BONE_INDEX;
}

META_DEFINE_CLASS_BUILDER(
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE,
    META_CLASS_TYPE_OF_<GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE, SKINNING_MATRIX_TABLE_TYPE>)

void GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE",
                        sizeof(GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE),
                        GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType());
}

void GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute(
        "BoneTable", META_FIELD_OFFSET(GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE, BoneTable),
        GRAPHIC_BONE_LINK_ARRAY::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
