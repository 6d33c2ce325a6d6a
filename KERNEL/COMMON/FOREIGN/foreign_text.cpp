/*
 * Stores and edits a counted run of 16-bit units with a 0 unit after the last one, so the block
 * also reads as a NUL-terminated string. The count changes through SetItemCount, which writes that
 * terminator; the methods here size the text first and then fill in units. Edits of several units
 * go through ReplaceUnits, which copes with a source inside the text's own storage and leaves the
 * shifting of the tail to ResizeRange. File bytes and meta streams fill a text in the same two
 * steps.
 */
#include "KERNEL/COMMON/FOREIGN/foreign_text.h"

#include "KERNEL/COMMON/FOREIGN/foreign_file.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <cstring>

INT32 GetForeignCharacterCount(const UINT16 *characters)
{
    INT32 count = 0;
    if (characters != nullptr)
        while (characters[count] != 0)
            ++count;
    return count;
}

FOREIGN_TEXT::FOREIGN_TEXT(const FOREIGN_TEXT &text)
    : FOREIGN_CHAR_ARRAY(), PRIMITIVE_TEXT_EDITABLE_COMMON_OF_()
{
    CopyFrom(text);
}

FOREIGN_TEXT::FOREIGN_TEXT(const UINT16 *characters)
{
    SetCharacters(characters);
}

INT32 FOREIGN_TEXT::SetItemCount(INT32 count)
{
    // Five characters ask for six units (GetStorageCount), so index ItemCount lies inside the
    // block. The count is read back because a refused growth keeps the old one; a caller can
    // compare the result with its request.
    FOREIGN_CHAR_ARRAY::SetItemCount(count);
    if (ItemCount >= 1)
        ItemArray[ItemCount] = 0;
    return ItemCount;
}

FOREIGN_TEXT FOREIGN_TEXT::AddText(const FOREIGN_TEXT &left, const FOREIGN_TEXT &right)
{
    FOREIGN_TEXT result;
    result.Reserve(left.ItemCount + right.ItemCount);
    result.CopyFrom(left);
    result.Append(right);
    return result;
}

FOREIGN_TEXT FOREIGN_TEXT::AddCharactersAfter(const FOREIGN_TEXT &text, const UINT16 *characters)
{
    FOREIGN_TEXT result;
    result.Reserve(text.ItemCount + GetForeignCharacterCount(characters));
    result.CopyFrom(text);
    result.AppendCharacters(characters);
    return result;
}

FOREIGN_TEXT FOREIGN_TEXT::AddCharacterAfter(const FOREIGN_TEXT &text, UINT16 character)
{
    FOREIGN_TEXT result;
    result.Reserve(text.ItemCount + 1);
    result.CopyFrom(text);
    result.AppendCharacter(character);
    return result;
}

FOREIGN_TEXT FOREIGN_TEXT::AddCharacters(const UINT16 *left, const UINT16 *right)
{
    FOREIGN_TEXT result;
    result.Reserve(GetForeignCharacterCount(left) + GetForeignCharacterCount(right));
    result.SetCharacters(left);
    result.AppendCharacters(right);
    return result;
}

const FOREIGN_TEXT &FOREIGN_TEXT::GetEmptyText()
{
    static const FOREIGN_TEXT empty_text;
    return empty_text;
}

void FOREIGN_TEXT::SetCharacters(const UINT16 *characters)
{
    // The replaced range is the whole text, so there is no tail to move. The string may start
    // inside this text: ReplaceUnits then copies it first.
    ReplaceUnits(0, ItemCount, characters, GetForeignCharacterCount(characters));
}

void FOREIGN_TEXT::CopyFrom(const FOREIGN_TEXT &text)
{
    const INT32 count = text.ItemCount;
    SetItemCount(count);
    // memcpy may not be given overlapping ranges, and a text copied to itself already has its
    // units in place.
    if (count > 0 && &text != this)
        std::memcpy(ItemArray, text.ItemArray, size_t(count) * sizeof(UINT16));
}

FOREIGN_TEXT &FOREIGN_TEXT::Assign(const FOREIGN_TEXT &text)
{
    if (&text != this)
        CopyFrom(text);
    return *this;
}

void FOREIGN_TEXT::SetFromText(const PRIMITIVE_TEXT &text)
{
    const INT32 count = text.GetCharacterCount();
    const char *characters = text.GetCharacters();
    SetItemCount(count);
    // Byte 0xE9 becomes -23 as INT8 and then the unit 0xFFE9. The INT8 cast gives this result
    // whether or not plain char is signed.
    for (INT32 index = 0; index < count; ++index)
        ItemArray[index] = UINT16(INT16(INT8(characters[index])));
}

INT32 FOREIGN_TEXT::CopyToText(PRIMITIVE_TEXT &text) const
{
    text.SetItemCount(ItemCount);
    char *characters = text.GetItemAddress(0);
    // Unit 0xFFE9 gives back byte 0xE9, so a text made by SetFromText returns to its bytes; 0x20AC
    // loses its high byte and gives 0xAC.
    for (INT32 index = 0; index < ItemCount; ++index)
        characters[index] = char(UINT8(ItemArray[index]));
    return ItemCount;
}

bool FOREIGN_TEXT::IsValid() const
{
    if (ItemCount == 0)
        return true;
    // The order matters: the pointer is tested before its block is measured, and the block before
    // the terminator is read. Three characters need 8 bytes: 8 / 2 = 4 units.
    return ItemCount > 0 && ItemArray != nullptr &&
           INT32(GetBlockByteCount(ItemArray) / sizeof(UINT16)) >= GetStorageCount(ItemCount) &&
           ItemArray[ItemCount] == 0;
}

bool FOREIGN_TEXT::IsEqualToText(const FOREIGN_TEXT &text) const
{
    if (ItemCount != text.ItemCount)
        return false;
    return ItemCount == 0 || std::memcmp(ItemArray, text.ItemArray, size_t(ItemCount) * sizeof(UINT16)) == 0;
}

bool FOREIGN_TEXT::IsEqualToCharacters(const UINT16 *characters) const
{
    // The string is measured up to its first 0 unit, so a text holding a 0 among its characters
    // matches no string. Null equals the empty text.
    const INT32 count = GetForeignCharacterCount(characters);
    return count == ItemCount &&
           (count == 0 || std::memcmp(ItemArray, characters, size_t(count) * sizeof(UINT16)) == 0);
}

FOREIGN_TEXT &FOREIGN_TEXT::Append(const FOREIGN_TEXT &text)
{
    ReplaceRange(ItemCount, 0, text);
    return *this;
}

FOREIGN_TEXT &FOREIGN_TEXT::AppendCharacters(const UINT16 *characters)
{
    ReplaceUnits(ItemCount, 0, characters, GetForeignCharacterCount(characters));
    return *this;
}

FOREIGN_TEXT &FOREIGN_TEXT::AppendCharacters(const UINT16 *characters, INT32 count)
{
    ReplaceUnits(ItemCount, 0, characters, count);
    return *this;
}

FOREIGN_TEXT &FOREIGN_TEXT::AppendCharacter(UINT16 character)
{
    SetItemCount(ItemCount + 1);
    // The unit lands on the old terminator; SetItemCount has already written the new one after it.
    ItemArray[ItemCount - 1] = character;
    return *this;
}

void FOREIGN_TEXT::ResizeRange(INT32 index, INT32 old_count, INT32 new_count)
{
    const INT32 tail_index = index + old_count;
    const INT32 tail_count = ItemCount - tail_index;
    if (new_count > old_count)
    {
        // Growing sizes first, so that the tail has somewhere to go. In "abcdef", replacing 2
        // units at index 1 by 4 raises the count to 8 and moves units 3-5 to 5-7; the ranges may
        // overlap, hence memmove.
        SetItemCount(ItemCount + new_count - old_count);
        if (tail_count > 0)
            std::memmove(ItemArray + index + new_count, ItemArray + tail_index,
                         size_t(tail_count) * sizeof(UINT16));
    }
    else if (new_count < old_count)
    {
        // Shrinking moves first. In "abcdef", cutting 3 units at index 1 to 1 moves units 4-5 to
        // 2-3; setting the count to 4 before that would write the terminator over unit 4.
        if (tail_count > 0)
            std::memmove(ItemArray + index + new_count, ItemArray + tail_index,
                         size_t(tail_count) * sizeof(UINT16));
        SetItemCount(ItemCount - old_count + new_count);
    }
}

INT32 FOREIGN_TEXT::ReplaceRange(INT32 index, INT32 old_count, const FOREIGN_TEXT &text)
{
    // Taken before the edit, which changes the source's count when a text is appended to itself.
    const INT32 count = text.ItemCount;
    ReplaceUnits(index, old_count, text.GetCharacters(), count);
    return count;
}

void FOREIGN_TEXT::ReplaceUnits(INT32 index, INT32 old_count, const UINT16 *characters, INT32 count)
{
    if (count > 0 && ItHoldsAddress(characters))
    {
        // The units would move with the block: work on a copy.
        FOREIGN_TEXT copy;
        // The recursion goes one level deep, since the copy's units lie in a block of their own.
        copy.AppendCharacters(characters, count);
        ReplaceUnits(index, old_count, copy.ItemArray, count);
        return;
    }
    // A refused growth leaves the text as it was, with the error pending.
    const INT64 new_count = INT64(ItemCount) - old_count + count;
    if (index == 0 && old_count == ItemCount)
        SetItemCount(count);
    else
        ResizeRange(index, old_count, count);
    // Units are written only if the resize reached the expected count. That count is 64-bit so
    // that a sum beyond INT32 cannot wrap round to a matching value.
    if (count > 0 && ItemCount == new_count)
        std::memcpy(ItemArray + index, characters, size_t(count) * sizeof(UINT16));
}

void FOREIGN_TEXT::SetFromFileBytes(const UINT8 *bytes, INT32 byte_count)
{
    // The count truncates toward zero: an empty file gives -1, a file of one byte 0.
    INT32 count = (byte_count - 2) / 2;
    if (count < 0)
        count = 0;
    // File bytes FF FE combine to 0xFEFF. With fewer than two bytes nothing is read and the check
    // gets 0.
    const UINT16 unicode_identifier = byte_count >= 2 ? UINT16(bytes[0] | (bytes[1] << 8)) : 0;
    VALIDATE(unicode_identifier == 0xFEFF);
    if (SetItemCount(count) != count)
        return;
    // Seven bytes give (7 - 2) / 2 = 2 units, from bytes 2-3 and 4-5. Joining bytes by shifts
    // makes the result independent of the machine's byte order.
    for (INT32 index = 0; index < count; ++index)
        ItemArray[index] = UINT16(bytes[2 + 2 * index] | (bytes[3 + 2 * index] << 8));
}

void FOREIGN_TEXT::ReadFile(const PRIMITIVE_TEXT &path)
{
    // One exit path keeps the trap's enter and leave paired, and the text is touched only once the
    // read has succeeded.
    EnterErrorTrap();
    PRIMITIVE_UINT8_ARRAY bytes;
    if (ReadForeignFile(bytes, path))
        SetFromFileBytes(bytes.GetItemArray(), bytes.GetItemCount());
    LeaveErrorTrap();
}

namespace
{
// A text travels once, in its own form: the count, then count x 2 bytes of units; its
// character array part adds nothing.
class FOREIGN_TEXT_TYPE : public META_TYPE
{
public:
    void SerializeAncestors(void *, META_STREAM &) const override {}
    void SerializeAttributes(void *address, META_STREAM &stream) const override
    {
        FOREIGN_TEXT &text = *static_cast<FOREIGN_TEXT *>(address);
        const INT32 count = SerializeItemCount(stream, text.GetCharacterCount(), 2);
        if (count < 0)
            return;
        // On input the text must be sized before the bytes arrive; this also writes the
        // terminator, which is not in the stream.
        if (stream.ItIsInput())
            text.SetItemCount(count);
        if (count > 0)
            stream.SerializeBytes(text.GetItemAddress(0), count * 2);
    }
};
} // namespace

META_DEFINE_CLASS_BUILDER(FOREIGN_TEXT, META_CLASS_TYPE_OF_<FOREIGN_TEXT, FOREIGN_TEXT_TYPE>)

void FOREIGN_TEXT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "FOREIGN_TEXT", sizeof(FOREIGN_TEXT), FOREIGN_CHAR_ARRAY::GetStaticMetaType());
    type.SetItIsObject(false);
}
