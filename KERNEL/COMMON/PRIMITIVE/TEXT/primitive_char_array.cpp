/*
 * Gives a byte array its shared empty string, its binary form and its type description for
 * streams. The binary form is a count of four bytes followed by the characters, and reading checks
 * that count before the array is touched. Stream transfer is separate: the type object passes the
 * count first, sizes the array on input and then moves the bytes in place.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_char_array.h"

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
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
    // Shifting fixes the byte order whatever the machine uses: a count of 258 is written as 2, 1,
    // 0, 0.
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
    // Both checks come before SetItemCount, so bad input leaves the old characters in place. A
    // count with its top bit set turns negative here and is refused.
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

namespace
{
// The bytes travel as a count and the bytes, without the terminator; as text, one "    += "
// line per byte.
class PRIMITIVE_CHAR_ARRAY_TYPE : public META_ARRAY_TYPE_OF_<PRIMITIVE_CHAR_ARRAY>
{
public:
    void Serialize(void *address, META_STREAM &stream) const override
    {
        PRIMITIVE_CHAR_ARRAY &array = *static_cast<PRIMITIVE_CHAR_ARRAY *>(address);
        if (IsErrorPending())
            return;
        if (stream.ItIsOutput())
            stream.GetTypeTable().AddType(*const_cast<PRIMITIVE_CHAR_ARRAY_TYPE *>(this));
        const INT32 count = SerializeItemCount(stream, array.GetItemCount(), 1);
        if (count < 0)
            return;
        // On input the storage must exist before its address is taken below; on output the array
        // already has this count.
        if (stream.ItIsInput())
            array.SetItemCount(count);
        // An empty array has no first item whose address could be taken.
        if (count > 0)
            SerializeItemBytes(stream, &array[0], count, 1);
    }
};
} // namespace

META_DEFINE_CLASS_BUILDER(PRIMITIVE_CHAR_ARRAY,
                          META_CLASS_TYPE_OF_<PRIMITIVE_CHAR_ARRAY, PRIMITIVE_CHAR_ARRAY_TYPE>)

void PRIMITIVE_CHAR_ARRAY::DefineMetaType(META_TYPE &type)
{
    type.SetItemType(GetStaticMetaTypeOf<CHAR>());
    DefineClassMetaType(type, "PRIMITIVE_CHAR_ARRAY", sizeof(PRIMITIVE_CHAR_ARRAY),
                        META_COLLECTION::GetStaticMetaType());
}
