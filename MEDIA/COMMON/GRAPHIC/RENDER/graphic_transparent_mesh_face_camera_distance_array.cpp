/*
 * Sizes the array of face distances, replacing its block only when the capacity asked for exceeds
 * the current one.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_transparent_mesh_face_camera_distance_array.h"

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_holder_type_of_.h"

INT32 GRAPHIC_TRANSPARENT_MESH_FACE_CAMERA_DISTANCE_ARRAY::SetItemCount(INT32 count)
{
    if (count == ItemCount)
        return ItemCount;
    // The first block is made exactly as large as the count; later ones follow the capacity rule.
    const INT32 capacity = ItemArray != nullptr ? GetCapacity(count) : count;
    const INT32 current_capacity = GetCurrentCapacity();
    if (capacity == 0)
    {
        FreeMemory(ItemArray, 1);
        ItemArray = nullptr;
    }
    else if (capacity > current_capacity)
    {
        const size_t byte_count = size_t(capacity) * sizeof(GRAPHIC_TRANSPARENT_MESH_FACE_CAMERA_DISTANCE);
        void *block = AllocateMemory(byte_count, 1);
        if (block == nullptr)
        {
            // An error that is already pending is kept rather than replaced.
            if (!IsErrorPending())
                RAISE_ERROR(PRIMITIVE_ERROR, "out of memory");
            return ItemCount;
        }
        std::memset(block, 0, byte_count);
        // The old block goes only after the new one is secured, so a failed allocation leaves the
        // array usable.
        FreeMemory(ItemArray, 1);
        ItemArray = static_cast<GRAPHIC_TRANSPARENT_MESH_FACE_CAMERA_DISTANCE *>(block);
    }
    ItemCount = count;
    return ItemCount;
}

GRAPHIC_DEFINE_ARRAY_CLASS(GRAPHIC_TRANSPARENT_MESH_FACE_CAMERA_DISTANCE_ARRAY,
                           GRAPHIC_TRANSPARENT_MESH_FACE_CAMERA_DISTANCE::GetStaticMetaType())
