/*
 * Carries the contents of registered vertex buffers across a device reset. ConnectToScreen
 * installs two free functions as screen hooks, and these forward to the single pool instance. The
 * save hook copies each buffer into its entry and zeroes the owner's handle; the restore hook
 * writes a new handle through the same pointer. Entries point at the owners' handle fields, so a
 * field must stay at its address from AddVertexBuffer until RemoveVertexBuffer.
 */
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_dynamic_vertex_buffer_pool_dx9.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <cstring>

namespace
{
void ReleaseAllOfInstance()
{
    GRAPHIC_DYNAMIC_VERTEX_BUFFER_POOL_DX9::GetInstance().ReleaseAll();
}

void RecreateAllOfInstance()
{
    GRAPHIC_DYNAMIC_VERTEX_BUFFER_POOL_DX9::GetInstance().RecreateAll();
}
} // namespace

GRAPHIC_DYNAMIC_VERTEX_BUFFER_POOL_DX9 &GRAPHIC_DYNAMIC_VERTEX_BUFFER_POOL_DX9::GetInstance()
{
    // Allocated once and not deleted, so no destructor of the pool runs at process exit.
    static GRAPHIC_DYNAMIC_VERTEX_BUFFER_POOL_DX9 *instance = new GRAPHIC_DYNAMIC_VERTEX_BUFFER_POOL_DX9();
    return *instance;
}

void GRAPHIC_DYNAMIC_VERTEX_BUFFER_POOL_DX9::ConnectToScreen()
{
    // Starts from the hooks already set, so that writing the structure back changes only these
    // two.
    GRAPHIC_DEVICE_HOOKS hooks = GRAPHIC_SCREEN::GetDeviceHooks();
    hooks.SaveDynamicBuffers = &ReleaseAllOfInstance;
    hooks.RestoreDynamicBuffers = &RecreateAllOfInstance;
    GRAPHIC_SCREEN::SetDeviceHooks(hooks);
}

void GRAPHIC_DYNAMIC_VERTEX_BUFFER_POOL_DX9::AddVertexBuffer(HOST_BUFFER_HANDLE *buffer_field,
                                                             UINT32 byte_count)
{
    EntryArray.push_back({buffer_field, byte_count, {}});
}

void GRAPHIC_DYNAMIC_VERTEX_BUFFER_POOL_DX9::RemoveVertexBuffer(HOST_BUFFER_HANDLE *buffer_field)
{
    for (auto entry = EntryArray.begin(); entry != EntryArray.end(); ++entry)
    {
        if (entry->BufferField == buffer_field)
        {
            // Erasing invalidates the iterator, so the loop must end here.
            EntryArray.erase(entry);
            return;
        }
    }
}

void GRAPHIC_DYNAMIC_VERTEX_BUFFER_POOL_DX9::ReleaseAll()
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device == nullptr)
        return;
    GRAPHIC_SYSTEM::EnterDeviceLock();
    for (ENTRY &entry : EntryArray)
    {
        // Zeros come first: a buffer that is missing or cannot be locked is later refilled with
        // zeros.
        entry.SavedBytes.assign(entry.ByteCount, 0);
        void *bytes = nullptr;
        if (*entry.BufferField != 0 &&
            device->LockBuffer(*entry.BufferField, 0, entry.ByteCount, HOST_LOCK_READ_ONLY, bytes))
        {
            std::memcpy(entry.SavedBytes.data(), bytes, entry.ByteCount);
            device->UnlockBuffer(*entry.BufferField);
        }
        if (*entry.BufferField != 0)
            device->ReleaseBuffer(*entry.BufferField);
        *entry.BufferField = 0;
    }
    GRAPHIC_SYSTEM::LeaveDeviceLock();
}

void GRAPHIC_DYNAMIC_VERTEX_BUFFER_POOL_DX9::RecreateAll()
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device == nullptr)
        return;
    GRAPHIC_SYSTEM::EnterDeviceLock();
    for (ENTRY &entry : EntryArray)
    {
        void *bytes = nullptr;
        if (device->CreateVertexBuffer(entry.ByteCount, true, *entry.BufferField) &&
            device->LockBuffer(*entry.BufferField, 0, entry.ByteCount, 0, bytes))
        {
            // An entry added after ReleaseAll has no saved bytes, and copying ByteCount bytes from
            // its empty vector would read out of bounds.
            if (!entry.SavedBytes.empty())
                std::memcpy(bytes, entry.SavedBytes.data(), entry.ByteCount);
            device->UnlockBuffer(*entry.BufferField);
        }
        entry.SavedBytes.clear();
        // Clearing alone keeps the capacity; this asks for the memory back.
        entry.SavedBytes.shrink_to_fit();
    }
    GRAPHIC_SYSTEM::LeaveDeviceLock();
}

META_DEFINE_NAMED_CLASS(GRAPHIC_DYNAMIC_VERTEX_BUFFER_POOL_DX9, "GRAPHIC_DYNAMIC_VERTEX_BUFFER_POOL_DX9")
