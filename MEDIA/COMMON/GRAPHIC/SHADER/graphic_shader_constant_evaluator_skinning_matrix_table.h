#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_bone_link_array.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator.h"

// The bone matrices of a skinned mesh: entry i is bone i's MeshToBoneMatrix times its world
// matrix, computed at most once per rendered frame however many shaders ask. A dead bone link
// leaves its entry as it was.
class GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    // The index FindBoneIndex answers when no bone bears the name.
    static constexpr INT32 NO_BONE_INDEX = INT32(0x80000000u);

    // The bones, in the order of the skin's blend indices.
    GRAPHIC_BONE_LINK_ARRAY BoneTable;
    // One matrix per bone; the table the evaluator answers.
    MATH_MATRIX_4X4_ARRAY MatrixTable;
    // The frame the table was computed in; -1 before the first.
    INT32 FrameStamp;

    // Kind 4, no bone, frame -1.
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE();
    ~GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE() override = default;

    // Sizes the matrix table to the bone count.
    void FitMatrixTable();
    // Recomputes the table unless it was computed in the current frame, and answers it.
    const MATH_MATRIX_4X4_ARRAY *GetMatrixTable() override;
    // Returns the index of the first bone of the name, NO_BONE_INDEX when none.
    INT32 FindBoneIndex(const PRIMITIVE_NAME &name) const;

    GRAPHIC_DECLARE_CLASS()
    // Registers BoneTable, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
