#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_ref.h"

// A counted array of texture references: streamed as its 32-bit count and then each reference,
// written as text one "    += " line per item.
class GRAPHIC_TEXTURE_REF_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<GRAPHIC_TEXTURE_REF>
{
public:
    // Resizes by the growth rule, the first block included: n items reserve n rounded up to a
    // multiple of n / 2 + 1.
    INT32 SetItemCount(INT32 count) override
    {
        const INT32 storage_count = GetStorageCount(count);
        if (storage_count == GetStorageCount(GetItemCount()))
            return GetItemCount();
        SetStorage(count, storage_count, GetCapacity(storage_count));
        return GetItemCount();
    }

    META_DECLARE_CLASS()
};
