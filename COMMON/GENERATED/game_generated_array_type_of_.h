#pragma once

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

// The type operations of a generated array of the combat graph: those of every array, with a
// stream form of a 4-byte count and then each item through the item type. A negative count
// read reads as 0; a count the bytes left cannot hold is a data error that changes nothing.
template <typename ARRAY> class GAME_GENERATED_ARRAY_TYPE_OF_ : public META_ARRAY_TYPE_OF_<ARRAY>
{
public:
    void SerializeAttributes(void *address, META_STREAM &stream) const override
    {
        if (IsErrorPending())
            return;
        ARRAY &array = *static_cast<ARRAY *>(address);
        META_TYPE *item_type = this->GetItemType();
        INT32 count = array.GetItemCount();
        if (stream.ItIsOutput())
            stream.WriteUINT32(UINT32(count));
        else
        {
            count = stream.ReadInt32();
            if (IsErrorPending())
                return;
            if (count < 0)
                count = 0;
            const INT64 minimum_byte_count =
                GetMinimumStreamByteCount(item_type) > 0 ? GetMinimumStreamByteCount(item_type) : 1;
            if (INT64(count) * minimum_byte_count > stream.GetRemainingByteCount())
            {
                RAISE_ERROR(PRIMITIVE_DATA_ERROR, "bad item count");
                return;
            }
            array.SetItemCount(count);
        }
        for (INT32 index = 0; index < count && !IsErrorPending(); ++index)
            item_type->Serialize(&array[index], stream);
    }
};
