/*
 * Skins a mesh on the processor and draws it. Render turns away meshes it cannot skin, sets the
 * current target's world matrix to the identity, locks the CPU-write stream, lets BlendVertices
 * fill it, unlocks it and draws. BlendVertices reads positions, normals, weights and bone indices
 * from the CPU-read block and writes a position and a normal per vertex. The bone matrices act on
 * row vectors, with the translation in the fourth row.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_skinning_shader.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_skin.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"

#include <cstring>

namespace
{
// Blends the vertices of the processor block into 24-byte rows at the destination.
void BlendVertices(const GRAPHIC_VERTEX_BUFFER &vertex_buffer, const UINT8 *block,
                   const MATH_MATRIX_4X4_ARRAY &matrix_table, UINT8 *destination)
{
    const GRAPHIC_VERTEX_FORMAT &format = vertex_buffer.CpuReadVertexFormat;
    const INT32 position_offset = format.GetByteOffset(0);
    const INT32 normal_offset = format.GetByteOffset(1);
    const INT32 weight_offset = format.GetByteOffset(9);
    const INT32 index_offset = format.GetByteOffset(10);
    const INT32 stride = format.VertexByteCount;
    const MATH_MATRIX_4X4 *matrix_array = matrix_table.GetItemArray();
    const INT32 matrix_count = matrix_table.GetItemCount();
    // The block points at the first vertex's position, so stepping back by that offset gives the
    // start of the vertex, from which the other offsets count.
    const UINT8 *source = block - position_offset;
    for (INT32 vertex = 0; vertex < vertex_buffer.VertexCount; ++vertex)
    {
        REAL32 row[6];
        REAL32 weight_array[4];
        UINT8 index_array[4];
        const REAL32 *position = row;
        // Copying the bytes avoids any need for the source fields to be aligned for reals.
        std::memcpy(row, source + position_offset, 12);
        std::memcpy(row + 3, source + normal_offset, 12);
        std::memcpy(weight_array, source + weight_offset, 16);
        std::memcpy(index_array, source + index_offset, 4);
        const REAL32 x = position[0], y = position[1], z = position[2];
        REAL32 sum[3] = {0.0f, 0.0f, 0.0f};
        for (INT32 influence = 0; influence < 4; ++influence)
        {
            const REAL32 weight = weight_array[influence];
            // Ends the blend at the first zero weight, so used weights must come first: with 0.5,
            // 0, 0.5, 0 only the first bone counts.
            if (weight == 0.0f)
                break;
            // The weight of a skipped bone is not shared among the others, so the sum shrinks by
            // that part.
            if (index_array[influence] >= matrix_count)
                continue;
            const REAL32(&m)[4][4] = matrix_array[index_array[influence]].Element;
            const REAL32 h = x * m[0][3] + y * m[1][3] + z * m[2][3] + m[3][3];
            // Each bone's result is divided by its own h before weighting. Bones that place x at 4
            // and 8 with weights 0.75 and 0.25 give 3 + 2 = 5.
            sum[0] += weight * ((x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0]) / h);
            sum[1] += weight * ((x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1]) / h);
            sum[2] += weight * ((x * m[0][2] + y * m[1][2] + z * m[2][2] + m[3][2]) / h);
        }
        std::memcpy(destination, sum, 12);
        if (index_array[0] < matrix_count)
        {
            const REAL32(&m)[4][4] = matrix_array[index_array[0]].Element;
            const REAL32 nx = row[3], ny = row[4], nz = row[5];
            // Uses only the upper 3x3 part, as a direction must not be translated. The result is
            // not brought back to unit length, so a scaling bone changes the normal's length.
            const REAL32 normal[3] = {nx * m[0][0] + ny * m[1][0] + nz * m[2][0],
                                      nx * m[0][1] + ny * m[1][1] + nz * m[2][1],
                                      nx * m[0][2] + ny * m[1][2] + nz * m[2][2]};
            std::memcpy(destination + 12, normal, 12);
        }
        source += stride;
        destination += 24;
    }
}
} // namespace

GRAPHIC_SKINNING_SHADER::GRAPHIC_SKINNING_SHADER()
{
    CheckFirstConstruction(this);
}

void GRAPHIC_SKINNING_SHADER::Render(GRAPHIC_MESH &mesh)
{
    // The kind test must precede the cast to GRAPHIC_SKIN below.
    if (!mesh.IsKindOf(GRAPHIC_SKIN::GetStaticMetaType()) || mesh.VertexBuffer.IsNull())
        return;
    GRAPHIC_SKIN &skin = static_cast<GRAPHIC_SKIN &>(mesh);
    GRAPHIC_VERTEX_BUFFER &vertex_buffer = *skin.VertexBuffer;
    if (!skin.HasSkinnableVertices() || skin.SkinningMatrixTable.IsNull() ||
        vertex_buffer.CpuWriteVertexFormat.VertexByteCount < 24)
        return;
    const MATH_MATRIX_4X4_ARRAY &matrix_table = *skin.SkinningMatrixTable->GetMatrixTable();
    // The blended positions are to be drawn with no further world transform. The identity stays
    // set on the target after this call.
    GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().WorldMatrix = MATH_MATRIX_4X4::Identity;
    const UINT8 *block = vertex_buffer.GetCpuReadParameterPointer(0);
    UINT8 *destination = vertex_buffer.LockCpuWriteData();
    if (destination != nullptr && block != nullptr)
        BlendVertices(vertex_buffer, block, matrix_table, destination);
    // Unlocking comes before the draw, which reads the stream just written.
    vertex_buffer.UnlockCpuWriteData();
    skin.DrawPrimitives();
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SKINNING_SHADER)

void GRAPHIC_SKINNING_SHADER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SKINNING_SHADER", sizeof(GRAPHIC_SKINNING_SHADER),
                        GRAPHIC_SHADER::GetStaticMetaType());
}
