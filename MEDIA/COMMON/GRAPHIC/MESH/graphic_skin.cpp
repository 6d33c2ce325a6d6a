/*
 * Skins a mesh on the processor. HasSkinnableVertices decides whether the processor block can be
 * skinned, UpdateCpuWriteVertices blends it through the matrix table into the locked CPU-write
 * stream, and TurnTangentFrames adds tangents and binormals in a second pass under the same lock.
 * FrameStamp, shared with the base mesh, limits this to once per frame. Drawing itself stays with
 * the base class, after which the device can be prepared for a bone overlay.
 */
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_skin.h"

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_profiler.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_simple_draw.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <cstring>

namespace
{
// The direction carried by the upper 3 x 3 of the matrix, written as three reals.
inline void WriteTurnedDirection(const MATH_MATRIX_4X4 &matrix, const UINT8 *source, UINT8 *destination)
{
    // The copy into a local array lets source and destination have any alignment. Vectors are rows
    // multiplied from the left, so the direction (0, 0, 1) yields row 2 of the matrix. The
    // translation in row 3 is left out, and the result is not normalised: a scaling matrix also
    // scales the direction.
    REAL32 direction[3];
    std::memcpy(direction, source, 12);
    const REAL32(&m)[4][4] = matrix.Element;
    const REAL32 result[3] = {direction[0] * m[0][0] + direction[1] * m[1][0] + direction[2] * m[2][0],
                              direction[0] * m[0][1] + direction[1] * m[1][1] + direction[2] * m[2][1],
                              direction[0] * m[0][2] + direction[1] * m[1][2] + direction[2] * m[2][2]};
    std::memcpy(destination, result, 12);
}

// Tells whether the format has the slot enabled with one of the types.
bool HasParameter(const GRAPHIC_VERTEX_FORMAT &format, INT32 slot, INT32 type, INT32 other_type)
{
    // Two types can be given because some slots are accepted in either of two encodings; passing
    // the same one twice asks for exactly that type.
    return format.IsEnabled(slot) &&
           (format.ParameterTypeTable[slot] == GRAPHIC_VERTEX_PARAMETER_TYPE(type) ||
            format.ParameterTypeTable[slot] == GRAPHIC_VERTEX_PARAMETER_TYPE(other_type));
}

// Tells whether three reals at the slot's offset lie inside a vertex of the format.
bool HoldsThreeRealsAt(const GRAPHIC_VERTEX_FORMAT &format, INT32 slot)
{
    // Three reals take 12 bytes: in a 48-byte vertex an offset of 36 fits exactly, while 40 would
    // end at 52 and is refused.
    return format.GetByteOffset(slot) >= 0 && format.GetByteOffset(slot) + 12 <= format.VertexByteCount;
}

// The offsets of what the skinning reads in a processor-block vertex.
struct SKIN_READ_LAYOUT
{
    INT32 Position;
    INT32 Normal;
    INT32 Weights;
    INT32 Indices;
};
} // namespace

GRAPHIC_SKIN::GRAPHIC_SKIN()
    : SkinningMatrixTable(new GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE)
{
    CheckFirstConstruction(this);
}

COUNTED_REF_TO_<GRAPHIC_MESH> GRAPHIC_SKIN::GetReference()
{
    // The temporary reference from CreateSkin lives until the returned one has been built, so the
    // new skin is never without an owner. CreateSkin is virtual, which lets a derived class supply
    // its own kind.
    return COUNTED_REF_TO_<GRAPHIC_MESH>(CreateSkin().Get());
}

COUNTED_REF_TO_<GRAPHIC_SKIN> GRAPHIC_SKIN::CreateSkin()
{
    return COUNTED_REF_TO_<GRAPHIC_SKIN>(new GRAPHIC_SKIN());
}

bool GRAPHIC_SKIN::HasSkinnableVertices() const
{
    if (VertexBuffer.IsNull())
        return false;
    // Slot 0 is the position, 1 the normal, 9 the weights and 10 the bone indices, whose four
    // bytes may come as type 1 or 11. UpdateCpuWriteVertices copies fixed sizes from these slots,
    // so loosening a type here would make it misread the vertex.
    const GRAPHIC_VERTEX_FORMAT &format = VertexBuffer->CpuReadVertexFormat;
    return HasParameter(format, 0, 8, 8) && HasParameter(format, 1, 8, 8) && HasParameter(format, 9, 9, 9) &&
           HasParameter(format, 10, 1, 11) && VertexBuffer->GetCpuReadParameterPointer(0) != nullptr;
}

void GRAPHIC_SKIN::Serialize(META_STREAM &stream)
{
    GRAPHIC_MESH::Serialize(stream);
    // After a failed mesh read the stream position means nothing for the table, so the reference
    // is left untouched.
    if (!IsErrorPending())
        GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE_REF::GetStaticMetaType()->Serialize(
            &SkinningMatrixTable, stream);
}

void GRAPHIC_SKIN::DrawPrimitives()
{
    GRAPHIC_MESH::DrawPrimitives();
    if (GRAPHIC_PROFILER::RenderBonesEnabled)
        PrepareBoneOverlay();
}

void GRAPHIC_SKIN::PrepareBoneOverlay()
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device == nullptr)
        return;
    BeginSimpleDraw();
    // This is a reference into the shared cache: each SetRenderState below is paired with a write
    // to it, since a cache that disagrees with the device would make later comparisons skip needed
    // calls.
    INT32 &depth_test = GRAPHIC_RENDER_STATE_CACHE::Get().ZEnable;
    if (depth_test == 1)
    {
        device->SetRenderState(HOST_RENDER_STATE_Z_ENABLE, 0);
        depth_test = 0;
    }
    const REAL32 point_size = 10.0f;
    // The render state takes a 32-bit integer, so the real's bit pattern is passed rather than its
    // value: 10.0 goes out as 0x41200000.
    UINT32 point_size_bits;
    std::memcpy(&point_size_bits, &point_size, 4);
    device->SetRenderState(HOST_RENDER_STATE_POINT_SIZE, point_size_bits);
    if (depth_test != 1)
    {
        device->SetRenderState(HOST_RENDER_STATE_Z_ENABLE, 1);
        depth_test = 1;
    }
}

void GRAPHIC_SKIN::UpdateCpuWriteVertices()
{
    if (!HasSkinnableVertices() || SkinningMatrixTable.IsNull())
        return;
    const INT32 frame_counter = GRAPHIC_SYSTEM::GetFrameCounter();
    // A mesh drawn several times in a frame is skinned for the first draw, and the later ones
    // reuse the stream.
    if (FrameStamp == frame_counter)
        return;
    GRAPHIC_VERTEX_BUFFER &vertex_buffer = *VertexBuffer;
    const GRAPHIC_VERTEX_FORMAT &read_format = vertex_buffer.CpuReadVertexFormat;
    const INT32 write_stride = vertex_buffer.CpuWriteVertexFormat.VertexByteCount;
    // The loop writes 12 bytes of position and 12 of normal per vertex, so a smaller stride would
    // run into the next vertex.
    if (write_stride < 24)
        return;
    UINT8 *destination = vertex_buffer.LockCpuWriteData();
    // The stamp is set before the lock is checked, so a failed lock is not tried again in the same
    // frame.
    FrameStamp = frame_counter;
    const UINT8 *block = vertex_buffer.GetCpuReadParameterPointer(0);
    if (destination == nullptr || block == nullptr)
    {
        // Does nothing when the lock failed, but releases buffer and device lock when it
        // succeeded.
        vertex_buffer.UnlockCpuWriteData();
        return;
    }
    const MATH_MATRIX_4X4_ARRAY &matrix_table = *SkinningMatrixTable->GetMatrixTable();
    const MATH_MATRIX_4X4 *matrix_array = matrix_table.GetItemArray();
    const INT32 matrix_count = matrix_table.GetItemCount();
    const SKIN_READ_LAYOUT layout = {read_format.GetByteOffset(0), read_format.GetByteOffset(1),
                                     read_format.GetByteOffset(9), read_format.GetByteOffset(10)};
    // The block pointer addresses the first position; taking its offset away gives the start of
    // the first vertex, to which the offsets in the layout apply.
    const UINT8 *source = block - layout.Position;
    const INT32 read_stride = read_format.VertexByteCount;
    // A separate pointer walks the rows so that destination still marks the start of the stream
    // for TurnTangentFrames.
    UINT8 *row = destination;
    for (INT32 vertex = 0; vertex < vertex_buffer.VertexCount; ++vertex)
    {
        REAL32 position[3];
        REAL32 weight_array[4];
        UINT8 index_array[4];
        std::memcpy(position, source + layout.Position, 12);
        std::memcpy(weight_array, source + layout.Weights, 16);
        std::memcpy(index_array, source + layout.Indices, 4);
        REAL32 sum[3] = {0.0f, 0.0f, 0.0f};
        for (INT32 influence = 0; influence < 4; ++influence)
        {
            const REAL32 weight = weight_array[influence];
            // Influences must be stored with the used ones first: weights 0.7, 0.3, 0, 0 use two
            // matrices and stop. The negated comparison also stops at a weight that is not a
            // number. The sum is not divided by the total weight, so weights adding up to less
            // than 1 pull the position towards the origin.
            if (!(weight >= SMALLEST_WEIGHT))
                break;
            // Skips this influence alone; those after it still count.
            if (index_array[influence] >= matrix_count)
                continue;
            const REAL32(&m)[4][4] = matrix_array[index_array[influence]].Element;
            sum[0] +=
                weight * (position[0] * m[0][0] + position[1] * m[1][0] + position[2] * m[2][0] + m[3][0]);
            sum[1] +=
                weight * (position[0] * m[0][1] + position[1] * m[1][1] + position[2] * m[2][1] + m[3][1]);
            sum[2] +=
                weight * (position[0] * m[0][2] + position[1] * m[1][2] + position[2] * m[2][2] + m[3][2]);
        }
        // Position and normal go to bytes 0 and 12 of the row whatever offsets the CPU-write
        // format gives, so that format must start with these two.
        std::memcpy(row, sum, 12);
        if (index_array[0] < matrix_count)
            WriteTurnedDirection(matrix_array[index_array[0]], source + layout.Normal, row + 12);
        source += read_stride;
        row += write_stride;
    }
    const GRAPHIC_VERTEX_FORMAT &write_format = vertex_buffer.CpuWriteVertexFormat;
    // Both formats must have room for slots 7 and 8, as the second pass reads from one and writes
    // to the other. It has to run before the unlock, while destination is still valid.
    if (read_format.ParameterTypeTable[7] != GRAPHIC_VERTEX_PARAMETER_TYPE(-1) &&
        HoldsThreeRealsAt(read_format, 7) && HoldsThreeRealsAt(read_format, 8) &&
        HoldsThreeRealsAt(write_format, 7) && HoldsThreeRealsAt(write_format, 8))
        TurnTangentFrames(matrix_table, destination);
    vertex_buffer.UnlockCpuWriteData();
}

void GRAPHIC_SKIN::TurnTangentFrames(const MATH_MATRIX_4X4_ARRAY &matrix_table, UINT8 *destination)
{
    GRAPHIC_VERTEX_BUFFER &vertex_buffer = *VertexBuffer;
    const GRAPHIC_VERTEX_FORMAT &read_format = vertex_buffer.CpuReadVertexFormat;
    const GRAPHIC_VERTEX_FORMAT &write_format = vertex_buffer.CpuWriteVertexFormat;
    const UINT8 *source = vertex_buffer.GetCpuReadParameterPointer(0) - read_format.GetByteOffset(0);
    const INT32 index_offset = read_format.GetByteOffset(10);
    const INT32 tangent_offset = read_format.GetByteOffset(7);
    const INT32 binormal_offset = read_format.GetByteOffset(8);
    const INT32 write_tangent_offset = write_format.GetByteOffset(7);
    const INT32 write_binormal_offset = write_format.GetByteOffset(8);
    for (INT32 vertex = 0; vertex < vertex_buffer.VertexCount; ++vertex)
    {
        // The first bone alone turns the frame, as it does the normal, so the three vectors of a
        // vertex stay consistent with each other.
        const UINT8 first_index = source[index_offset];
        if (first_index < matrix_table.GetItemCount())
        {
            WriteTurnedDirection(matrix_table[first_index], source + tangent_offset,
                                 destination + write_tangent_offset);
            WriteTurnedDirection(matrix_table[first_index], source + binormal_offset,
                                 destination + write_binormal_offset);
        }
        source += read_format.VertexByteCount;
        destination += write_format.VertexByteCount;
    }
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SKIN)

void GRAPHIC_SKIN::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SKIN", sizeof(GRAPHIC_SKIN), GRAPHIC_MESH::GetStaticMetaType());
}

void GRAPHIC_SKIN::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("SkinningMatrixTable", META_FIELD_OFFSET(GRAPHIC_SKIN, SkinningMatrixTable),
                      GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE_REF::GetStaticMetaType(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
}
