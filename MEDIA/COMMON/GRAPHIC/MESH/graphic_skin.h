#pragma once

#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_skinning_matrix_table_ref.h"

// A mesh whose vertices follow bones: the bone-matrix table it is skinned with. Its processor
// skinning grows from this.
class GRAPHIC_SKIN : public GRAPHIC_MESH
{
public:
    // The bones and their matrices.
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE_REF SkinningMatrixTable;

    // As a new mesh, with a new empty bone-matrix table.
    GRAPHIC_SKIN();
    ~GRAPHIC_SKIN() override = default;

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing yet: the skin's attributes come with its buffers.
    static void RegisterMetaMembers(META_TYPE &) {}
};
