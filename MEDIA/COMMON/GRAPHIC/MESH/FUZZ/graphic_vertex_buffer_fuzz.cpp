#include "KERNEL/FUZZ/fuzz_target.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/FUZZ/graphic_mesh_fuzz_support.h"

namespace
{
// Reads the input as a stored vertex buffer, then binds it, draws it and reads its first vertex.
void ReadVertexBuffer(const UINT8 *bytes, size_t byte_count)
{
    GRAPHIC_MESH_FUZZ_DEVICE device;
    COUNTED_REF_TO_<META_COUNTED_OBJECT> object =
        ReadFuzzMeshObject(bytes, byte_count, GRAPHIC_VERTEX_BUFFER::GetStaticMetaType());
    if (object.IsNull())
        return;
    GRAPHIC_VERTEX_BUFFER &buffer = static_cast<GRAPHIC_VERTEX_BUFFER &>(*object);
    buffer.Bind(nullptr);
    buffer.DrawPrimitives(GRAPHIC_PRIMITIVE_FORMAT(4), 0, buffer.VertexCount);
    if (buffer.VertexCount > 0 && buffer.GetStaticBuffer() != 0)
    {
        MATH_VECTOR_3 position;
        buffer.ReadPositionSlow(buffer.VertexCount - 1, 0, position);
    }
    if (buffer.LockCpuWriteData() != nullptr)
        buffer.UnlockCpuWriteData();
    ClearPendingError();
}

// Buffers without vertices, with GPU-read data only, and with a CPU-write stream.
void WriteVertexBufferSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    GRAPHIC_VERTEX_BUFFER empty;
    seed_array.push_back(WriteFuzzMeshSeed(empty, false));
    seed_array.push_back(WriteFuzzMeshSeed(*MakeFuzzVertexBuffer(3, false), false));
    seed_array.push_back(WriteFuzzMeshSeed(*MakeFuzzVertexBuffer(4, true), true));
}
} // namespace

FUZZ_TARGET(graphic_vertex_buffer, ReadVertexBuffer, WriteVertexBufferSeeds);
