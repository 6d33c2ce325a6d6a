#pragma once

#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_skin.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_bone.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_hierarchy_model.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_skinning_matrix_table.h"

#include <string>
#include <vector>

// Adds to the part a skin over new bones of the names, in order, each hung below the part.
inline GRAPHIC_SKIN &AddTestSkin(GRAPHIC_DYNAMIC_HIERARCHY_MODEL &part,
                                 const std::vector<std::string> &bone_names)
{
    COUNTED_REF_TO_<GRAPHIC_SKIN> skin(new GRAPHIC_SKIN);
    for (const std::string &name : bone_names)
    {
        COUNTED_REF_TO_<GRAPHIC_BONE> bone(new GRAPHIC_BONE);
        bone->SetName(PRIMITIVE_NAME(name.c_str()));
        bone->SetParentNode(&part);
        skin->SkinningMatrixTable->BoneTable.AppendItem(GRAPHIC_BONE_LINK(bone.Get()));
    }
    skin->SkinningMatrixTable->FitMatrixTable();
    part.AddMesh(*skin);
    return *skin;
}
