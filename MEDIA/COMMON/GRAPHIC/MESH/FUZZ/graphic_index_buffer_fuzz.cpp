#include "KERNEL/FUZZ/fuzz_target.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/FUZZ/graphic_mesh_fuzz_support.h"

#include <algorithm>

namespace
{
// Reads the input as a stored index buffer, which goes to the device, then reads its indices.
void ReadIndexBuffer(const UINT8 *bytes, size_t byte_count)
{
    GRAPHIC_MESH_FUZZ_DEVICE device;
    COUNTED_REF_TO_<META_COUNTED_OBJECT> object =
        ReadFuzzMeshObject(bytes, byte_count, GRAPHIC_INDEX_BUFFER::GetStaticMetaType());
    if (object.IsNull())
        return;
    GRAPHIC_INDEX_BUFFER &buffer = static_cast<GRAPHIC_INDEX_BUFFER &>(*object);
    const UINT16 *index_array = buffer.LockIndexTable();
    INT32 highest_index = -1;
    for (INT32 index = 0; index_array != nullptr && index < buffer.GetIndexCount(); ++index)
        highest_index = std::max(highest_index, INT32(index_array[index]));
    buffer.UnlockIndexTable();
    (void)highest_index;
    ClearPendingError();
}

// Index buffers of no index, of a triangle list and of a strip.
void WriteIndexBufferSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    seed_array.push_back(WriteFuzzMeshSeed(*MakeFuzzIndexBuffer(4, 0, 1), false));
    seed_array.push_back(WriteFuzzMeshSeed(*MakeFuzzIndexBuffer(4, 6, 4), false));
    seed_array.push_back(WriteFuzzMeshSeed(*MakeFuzzIndexBuffer(5, 5, 5), true));
}
} // namespace

FUZZ_TARGET(graphic_index_buffer, ReadIndexBuffer, WriteIndexBufferSeeds);
