#pragma once

#include "HOST/DEVICE/host_device.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint16_array.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_primitive_format.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// The 16-bit vertex indices of a mesh: first in a table in memory, then, once the device buffer
// is made, only on the device, reached through LockIndexTable.
class GRAPHIC_INDEX_BUFFER : public META_OBJECT
{
public:
    // The primitive formats of a list and a strip of triangles.
    static constexpr GRAPHIC_PRIMITIVE_FORMAT TRIANGLE_LIST_FORMAT = GRAPHIC_PRIMITIVE_FORMAT(4);
    static constexpr GRAPHIC_PRIMITIVE_FORMAT TRIANGLE_STRIP_FORMAT = GRAPHIC_PRIMITIVE_FORMAT(5);

    GRAPHIC_PRIMITIVE_FORMAT PrimitiveFormat;
    PRIMITIVE_UINT16_ARRAY VertexIndexTable;
    INT32 BaseVertexIndex;

    // Format -1, no index, base 0, no device buffer, highest index -1.
    GRAPHIC_INDEX_BUFFER();
    // Releases the device buffer.
    ~GRAPHIC_INDEX_BUFFER() override;

    // A counted reference to the index buffer itself.
    virtual COUNTED_REF_TO_<GRAPHIC_INDEX_BUFFER> GetReference();

    // Moves the table into a new device buffer and empties it, finding the highest index and
    // the primitive count on the way; nothing when the buffer exists or the table is empty.
    void CreateGraphicsResources();
    // The created index count once the device buffer exists, else the table's count.
    INT32 GetIndexCount() const;
    // The first of GetIndexCount indices: the table's, or the device buffer's locked whole under
    // the device lock, which stays held until UnlockIndexTable.
    UINT16 *LockIndexTable();
    // Unlocks the device buffer and leaves the device lock; nothing without a device buffer.
    void UnlockIndexTable();
    // The table's index at i, and its setter; the table's phase only.
    UINT16 GetIndex(INT32 index) const { return VertexIndexTable[index]; }
    void SetIndex(UINT16 value, INT32 index) { VertexIndexTable[index] = value; }
    // Resizes the table.
    void SetIndexCount(INT32 count) { VertexIndexTable.SetItemCount(count); }

    // The device buffer; 0 before CreateGraphicsResources.
    HOST_BUFFER_HANDLE GetDeviceBuffer() const { return DeviceBuffer; }
    // The largest index, -1 for none.
    INT32 GetHighestIndex() const { return HighestIndex; }
    // The number of primitives an indexed draw draws.
    INT32 GetPrimitiveCount() const { return PrimitiveCount; }
    // Lowers the number of primitives drawn, to draw only the first ones.
    void SetPrimitiveCount(INT32 count) { PrimitiveCount = count; }

    GRAPHIC_DECLARE_CLASS()
    // Registers PrimitiveFormat, VertexIndexTable and BaseVertexIndex, persistent.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    HOST_BUFFER_HANDLE DeviceBuffer;
    UINT32 DeviceGeneration;
    INT32 HighestIndex;
    INT32 CreatedIndexCount;
    INT32 PrimitiveCount;
    UINT16 *LockedIndexArray;
};
