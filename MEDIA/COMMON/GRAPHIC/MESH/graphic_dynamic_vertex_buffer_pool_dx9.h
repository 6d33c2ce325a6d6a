#pragma once

#include "HOST/DEVICE/host_device.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

#include <vector>

// Every dynamic device vertex buffer, in registration order, so that their bytes survive a reset
// of the device: ReleaseAll keeps each one's bytes and releases it, RecreateAll makes it again
// into its owner's field and refills it.
class GRAPHIC_DYNAMIC_VERTEX_BUFFER_POOL_DX9 : public META_COUNTED_OBJECT
{
public:
    // Empty.
    GRAPHIC_DYNAMIC_VERTEX_BUFFER_POOL_DX9() = default;
    ~GRAPHIC_DYNAMIC_VERTEX_BUFFER_POOL_DX9() override = default;

    // The pool, made empty on first use; it lives until the process ends.
    static GRAPHIC_DYNAMIC_VERTEX_BUFFER_POOL_DX9 &GetInstance();
    // Makes the screen's device reset save and restore the pool's buffers.
    static void ConnectToScreen();

    // Appends an entry for the owner's field that holds a buffer of the byte count.
    void AddVertexBuffer(HOST_BUFFER_HANDLE *buffer_field, UINT32 byte_count);
    // Removes the first entry of the field.
    void RemoveVertexBuffer(HOST_BUFFER_HANDLE *buffer_field);
    // For each entry in order: keeps the buffer's bytes, releases it and empties the owner's field.
    void ReleaseAll();
    // For each entry in order: makes the buffer again into the owner's field and refills it with
    // the bytes kept; a buffer the device refuses leaves the field empty.
    void RecreateAll();
    // The number of entries.
    INT32 GetEntryCount() const { return INT32(EntryArray.size()); }

    META_DECLARE_CLASS()

private:
    struct ENTRY
    {
        HOST_BUFFER_HANDLE *BufferField;
        UINT32 ByteCount;
        std::vector<UINT8> SavedBytes;
    };

    std::vector<ENTRY> EntryArray;
};
