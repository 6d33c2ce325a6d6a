/*
 * Holds 16-bit indices that start in a memory table and move once to a device buffer. Reading from
 * a stream ends in CreateGraphicsResources, which derives the highest index and primitive count
 * while the table is still filled, then empties it. From then on DeviceBuffer being nonzero
 * selects the device path in the count, lock and unlock methods. PrimitiveFormat must be set
 * before the move, as the primitive count is computed from it there.
 */
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_index_buffer.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <algorithm>
#include <cstring>

namespace
{
// An index buffer read from a stream moves its indices to the device at once.
class GRAPHIC_INDEX_BUFFER_TYPE : public META_TYPE
{
public:
    void EndSerialize(void *address) const override
    {
        static_cast<GRAPHIC_INDEX_BUFFER *>(address)->CreateGraphicsResources();
    }
};
} // namespace

GRAPHIC_INDEX_BUFFER::GRAPHIC_INDEX_BUFFER()
    : PrimitiveFormat(GRAPHIC_PRIMITIVE_FORMAT(-1)), BaseVertexIndex(0), DeviceBuffer(0), DeviceGeneration(0),
      HighestIndex(-1), CreatedIndexCount(0), PrimitiveCount(0), LockedIndexArray(nullptr)
{
    CheckFirstConstruction(this);
}

GRAPHIC_INDEX_BUFFER::~GRAPHIC_INDEX_BUFFER()
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    // A handle made under another device generation does not belong to the current device, so it
    // is not released on it.
    if (DeviceBuffer == 0 || device == nullptr || DeviceGeneration != GRAPHIC_SYSTEM::GetDeviceGeneration())
        return;
    GRAPHIC_SYSTEM::EnterDeviceLock();
    device->ReleaseBuffer(DeviceBuffer);
    GRAPHIC_SYSTEM::LeaveDeviceLock();
}

COUNTED_REF_TO_<GRAPHIC_INDEX_BUFFER> GRAPHIC_INDEX_BUFFER::GetReference()
{
    return COUNTED_REF_TO_<GRAPHIC_INDEX_BUFFER>(this);
}

void GRAPHIC_INDEX_BUFFER::CreateGraphicsResources()
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    const INT32 count = VertexIndexTable.GetItemCount();
    if (DeviceBuffer != 0 || count <= 0 || device == nullptr)
        return;
    GRAPHIC_SYSTEM::EnterDeviceLock();
    void *bytes = nullptr;
    // Each index takes two bytes: 6 indices need a buffer of 12 bytes.
    if (!device->CreateIndexBuffer(UINT32(count) * 2, false, DeviceBuffer) ||
        !device->LockBuffer(DeviceBuffer, 0, 0, 0, bytes))
    {
        // The buffer may have been made and only its lock have failed. Releasing it and zeroing
        // the handle keeps the object in its table phase, with the indices intact.
        if (DeviceBuffer != 0)
            device->ReleaseBuffer(DeviceBuffer);
        DeviceBuffer = 0;
        GRAPHIC_SYSTEM::LeaveDeviceLock();
        RAISE_ERROR(PRIMITIVE_ERROR, device->GetErrorText());
        return;
    }
    DeviceGeneration = GRAPHIC_SYSTEM::GetDeviceGeneration();
    // Scanned from the table, not the locked memory. Indices 0, 1, 2, 2, 1, 3 give 3.
    HighestIndex = -1;
    for (INT32 index = 0; index < count; ++index)
        HighestIndex = std::max(HighestIndex, INT32(VertexIndexTable[index]));
    CreatedIndexCount = count;
    std::memcpy(bytes, VertexIndexTable.GetItemArray(), size_t(count) * 2);
    // The global qualifier is needed because the member of the same name hides the free function.
    // A negative result leaves PrimitiveCount as it was.
    const INT32 primitive_count = ::GetPrimitiveCount(PrimitiveFormat, count);
    if (primitive_count >= 0)
        PrimitiveCount = primitive_count;
    device->UnlockBuffer(DeviceBuffer);
    GRAPHIC_SYSTEM::LeaveDeviceLock();
    // Must come after the scan and the copy, which both read the table; GetIndex and SetIndex have
    // no items to reach from here on.
    VertexIndexTable.SetItemCount(0);
}

INT32 GRAPHIC_INDEX_BUFFER::GetIndexCount() const
{
    return DeviceBuffer != 0 ? CreatedIndexCount : VertexIndexTable.GetItemCount();
}

UINT16 *GRAPHIC_INDEX_BUFFER::LockIndexTable()
{
    if (DeviceBuffer == 0)
        return VertexIndexTable.GetItemArray();
    GRAPHIC_SYSTEM::EnterDeviceLock();
    void *bytes = nullptr;
    // A failed lock returns null but still holds the device lock, so UnlockIndexTable must be
    // called in that case too.
    if (!GRAPHIC_SYSTEM::GetDevice()->LockBuffer(DeviceBuffer, 0, 0, 0, bytes))
        bytes = nullptr;
    LockedIndexArray = static_cast<UINT16 *>(bytes);
    return LockedIndexArray;
}

void GRAPHIC_INDEX_BUFFER::UnlockIndexTable()
{
    if (DeviceBuffer == 0)
        return;
    // Null means the buffer itself was not locked; only the device lock is left then.
    if (LockedIndexArray != nullptr)
        GRAPHIC_SYSTEM::GetDevice()->UnlockBuffer(DeviceBuffer);
    LockedIndexArray = nullptr;
    GRAPHIC_SYSTEM::LeaveDeviceLock();
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_INDEX_BUFFER,
                          META_CLASS_TYPE_OF_<GRAPHIC_INDEX_BUFFER, GRAPHIC_INDEX_BUFFER_TYPE>)

void GRAPHIC_INDEX_BUFFER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_INDEX_BUFFER", sizeof(GRAPHIC_INDEX_BUFFER),
                        META_OBJECT::GetStaticMetaType());
}

// Only the source data is registered. The handle, generation, highest index and counts are derived
// again by CreateGraphicsResources.
void GRAPHIC_INDEX_BUFFER::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("PrimitiveFormat", META_FIELD_OFFSET(GRAPHIC_INDEX_BUFFER, PrimitiveFormat),
                      GetStaticMetaTypeOf<GRAPHIC_PRIMITIVE_FORMAT>(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("VertexIndexTable", META_FIELD_OFFSET(GRAPHIC_INDEX_BUFFER, VertexIndexTable),
                      PRIMITIVE_UINT16_ARRAY::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("BaseVertexIndex", META_FIELD_OFFSET(GRAPHIC_INDEX_BUFFER, BaseVertexIndex),
                      GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
