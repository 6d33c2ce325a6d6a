#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_char_array.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

const char *PRIMITIVE_CHAR_ARRAY::GetEmptyCharacters()
{
    static const char empty_characters[1] = {0};
    return empty_characters;
}

void PRIMITIVE_CHAR_ARRAY::WriteBinaryForm(UINT8 *bytes) const
{
    const UINT32 count = UINT32(ItemCount);
    for (INT32 byte_index = 0; byte_index < 4; ++byte_index)
        bytes[byte_index] = UINT8(count >> (8 * byte_index));
    if (ItemCount > 0)
        std::memcpy(bytes + 4, ItemArray, size_t(ItemCount));
}

INT32 PRIMITIVE_CHAR_ARRAY::ReadBinaryForm(const UINT8 *bytes, INT32 byte_count)
{
    if (byte_count < 4)
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "text count cut short");
        return 0;
    }
    UINT32 count = 0;
    for (INT32 byte_index = 0; byte_index < 4; ++byte_index)
        count |= UINT32(bytes[byte_index]) << (8 * byte_index);
    if (INT32(count) < 0 || INT32(count) > byte_count - 4)
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "text characters cut short");
        return 0;
    }
    SetItemCount(INT32(count));
    if (count > 0)
        std::memcpy(ItemArray, bytes + 4, count);
    return 4 + INT32(count);
}

META_DEFINE_CLASS_BUILDER(PRIMITIVE_CHAR_ARRAY)

void PRIMITIVE_CHAR_ARRAY::DefineMetaType(META_TYPE &type)
{
    type.SetItemType(GetStaticMetaTypeOf<CHAR>());
    DefineClassMetaType(type, "PRIMITIVE_CHAR_ARRAY", sizeof(PRIMITIVE_CHAR_ARRAY),
                        META_COLLECTION::GetStaticMetaType());
}
