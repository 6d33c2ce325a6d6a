#pragma once

#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_skinning_matrix_table_ref.h"

// A mesh whose vertices follow bones. Its processor block keeps each vertex at rest (position,
// normal, four blend weights and four blend indices, optionally tangent and binormal); once per
// frame the skin blends the positions through its bone matrices into the CPU-write stream.
class GRAPHIC_SKIN : public GRAPHIC_MESH
{
public:
    // The weight below which a vertex's blend stops.
    static constexpr REAL32 SMALLEST_WEIGHT = 0.000001f;

    // The bones and their matrices.
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE_REF SkinningMatrixTable;

    // As a new mesh, with a new empty bone-matrix table.
    GRAPHIC_SKIN();
    ~GRAPHIC_SKIN() override = default;

    // A counted reference to a new skin made by CreateSkin, not to this one.
    COUNTED_REF_TO_<GRAPHIC_MESH> GetReference() override;
    // Draws as a mesh, then prepares the device for the bone overlay while RenderBonesEnabled is
    // on: identity world, the plain shader, point size 10, depth test back on; draws nothing.
    void DrawPrimitives() override;
    // Once per frame, blends each vertex's rest position through the matrices of its bones up to
    // its first weight below SMALLEST_WEIGHT, turns its normal (tangent and binormal when slot 7
    // has a type) by its first bone's matrix, and writes them into the CPU-write stream. Vertices
    // without what skinning reads and a CPU-write stride below 24 are not skinned; a blend index
    // outside the matrix table adds nothing, and an outside first index leaves the turned vectors
    // as they were.
    void UpdateCpuWriteVertices() override;
    // A new skin with default contents.
    virtual COUNTED_REF_TO_<GRAPHIC_SKIN> CreateSkin();

    // Tells whether the vertex buffer's processor block holds what skinning reads: position and
    // normal as three reals, four real weights and four byte indices.
    bool HasSkinnableVertices() const;

    // Writes or reads the mesh's stored form, then the bone-matrix table as an object reference.
    void Serialize(META_STREAM &stream);

    GRAPHIC_DECLARE_CLASS()
    // Registers SkinningMatrixTable, persistent.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // Sets the device up for the bone overlay.
    void PrepareBoneOverlay();
    // Turns the tangents and binormals of the vertices by their first bone's matrix.
    void TurnTangentFrames(const MATH_MATRIX_4X4_ARRAY &matrix_table, UINT8 *destination);
};
