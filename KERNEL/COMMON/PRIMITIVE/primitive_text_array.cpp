/*
 * Turns an array of texts into one run of bytes and back, and defines its meta type. The size,
 * write and read methods walk the items in the same order and leave each text's share to the
 * text's own methods, so a change of layout has to be made in all three.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_text_array.h"

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

INT32 PRIMITIVE_TEXT_ARRAY::GetBinaryByteCount() const
{
    INT32 byte_count = 4;
    for (INT32 index = 0; index < ItemCount; ++index)
        byte_count += ItemArray[index].GetBinaryByteCount();
    return byte_count;
}

// Checks no length: the caller provides at least GetBinaryByteCount() bytes.
void PRIMITIVE_TEXT_ARRAY::WriteBinaryForm(UINT8 *bytes) const
{
    const UINT32 count = UINT32(ItemCount);
    for (INT32 byte_index = 0; byte_index < 4; ++byte_index)
        bytes[byte_index] = UINT8(count >> (8 * byte_index));
    INT32 offset = 4;
    for (INT32 index = 0; index < ItemCount; ++index)
    {
        ItemArray[index].WriteBinaryForm(bytes + offset);
        offset += ItemArray[index].GetBinaryByteCount();
    }
}

INT32 PRIMITIVE_TEXT_ARRAY::ReadBinaryForm(const UINT8 *bytes, INT32 byte_count)
{
    UINT32 count = 0;
    // Every text takes at least 4 bytes.
    if (byte_count >= 4)
    {
        for (INT32 byte_index = 0; byte_index < 4; ++byte_index)
            count |= UINT32(bytes[byte_index]) << (8 * byte_index);
    }
    // Checked before the array is sized, so a damaged count cannot ask for more texts than the
    // bytes could hold. With 12 bytes, 8 follow the count, room for 2 texts at most; a count of 3
    // raises the error.
    if (byte_count < 4 || INT32(count) < 0 || INT64(count) * 4 > INT64(byte_count) - 4)
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "text array cut short");
        return 0;
    }
    SetItemCount(INT32(count));
    INT32 offset = 4;
    for (INT32 index = 0; index < ItemCount; ++index)
    {
        offset += ItemArray[index].ReadBinaryForm(bytes + offset, byte_count - offset);
        if (IsErrorPending())
            return offset;
    }
    return offset;
}

META_DEFINE_CLASS_BUILDER(
    PRIMITIVE_TEXT_ARRAY,
    META_CLASS_TYPE_OF_<PRIMITIVE_TEXT_ARRAY, META_ARRAY_TYPE_OF_<PRIMITIVE_TEXT_ARRAY>>)

void PRIMITIVE_TEXT_ARRAY::DefineMetaType(META_TYPE &type)
{
    type.SetItemType(GetStaticMetaTypeOf<PRIMITIVE_TEXT>());
    DefineClassMetaType(type, "PRIMITIVE_TEXT_ARRAY", sizeof(PRIMITIVE_TEXT_ARRAY),
                        META_COLLECTION::GetStaticMetaType());
}
