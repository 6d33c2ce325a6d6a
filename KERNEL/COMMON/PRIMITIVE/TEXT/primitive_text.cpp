/*
 * Implements the 8-bit text on top of a resizable character array. Edits that insert, append or
 * replace strings funnel into ReplaceCharacters, which resizes the affected range, moving the tail
 * if there is one, and then copies the new bytes in. SetItemCount underlies them all and writes
 * the closing NUL, so the other methods copy characters only. Comparisons rely on that NUL and
 * stop at an embedded one. The end of the file describes the type to the meta system, with a
 * quoted form for conversion to and from text.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

#include "KERNEL/COMMON/META/COLLECTION/meta_text.h"

#include <cstring>

namespace
{
// Null counts as length 0, which lets the callers accept a null string as empty.
INT32 GetCStringLength(const char *characters)
{
    return characters != nullptr ? INT32(std::strlen(characters)) : 0;
}

// Folds ASCII letters only, whatever the locale: 'C' is 2 past 'A' and becomes 'c', 2 past 'a'.
// Other bytes come back unchanged.
char FoldCase(char character)
{
    return character >= 'A' && character <= 'Z' ? char(character - 'A' + 'a') : character;
}
} // namespace

// The array base starts empty and CopyFrom fills it. During construction the virtual SetItemCount
// is the one of this class, not an override in a derived class.
PRIMITIVE_TEXT::PRIMITIVE_TEXT(const PRIMITIVE_TEXT &text) : PRIMITIVE_CHAR_ARRAY()
{
    CopyFrom(text);
}

PRIMITIVE_TEXT::PRIMITIVE_TEXT(const char *characters)
{
    AssignCString(characters);
}

INT32 PRIMITIVE_TEXT::SetItemCount(INT32 count)
{
    // A count that the growth rule leaves in the block (it takes a new block only to grow, and
    // none at all to empty) changes only the count: the block's size is read once and the rule
    // asked without the virtual calls.
    if (count > 0 && ItemCount > 0)
    {
        const INT32 capacity = GetCurrentCapacity();
        // The extra 1 is the place of the NUL: going from 5 characters to 3 asks the rule about 4
        // bytes and then writes the NUL at index 3.
        if (GetArrayCapacity(count + 1, capacity, GetGrowthWord()) <= capacity)
        {
            ItemCount = count;
            ItemArray[count] = 0;
            return count;
        }
    }
    PRIMITIVE_CHAR_ARRAY::SetItemCount(count);
    // The NUL goes after the count the base class actually left, which need not be the one asked
    // for. A text of count 0 may have no storage, so nothing is written then.
    if (ItemCount >= 1)
        ItemArray[ItemCount] = 0;
    return ItemCount;
}

PRIMITIVE_TEXT PRIMITIVE_TEXT::AddText(const PRIMITIVE_TEXT &left, const PRIMITIVE_TEXT &right)
{
    PRIMITIVE_TEXT result;
    result.SetItemCount(left.ItemCount + right.ItemCount);
    std::memcpy(result.GetItemAddress(0), left.GetCharacters(), size_t(left.ItemCount));
    std::memcpy(result.GetItemAddress(left.ItemCount), right.GetCharacters(), size_t(right.ItemCount));
    return result;
}

PRIMITIVE_TEXT PRIMITIVE_TEXT::AddCharactersAfter(const PRIMITIVE_TEXT &text, const char *characters)
{
    const INT32 count = GetCStringLength(characters);
    PRIMITIVE_TEXT result;
    result.SetItemCount(text.ItemCount + count);
    std::memcpy(result.GetItemAddress(0), text.GetCharacters(), size_t(text.ItemCount));
    // The string may be null when its count is 0, and memcpy must not be given a null pointer even
    // for 0 bytes.
    if (count > 0)
        std::memcpy(result.GetItemAddress(text.ItemCount), characters, size_t(count));
    return result;
}

PRIMITIVE_TEXT PRIMITIVE_TEXT::AddCharactersBefore(const char *characters, const PRIMITIVE_TEXT &text)
{
    PRIMITIVE_TEXT result;
    // Reserves for both parts at once, before the string and then the text are put in.
    result.Reserve(GetCStringLength(characters) + text.ItemCount);
    result.AssignCString(characters);
    result.Append(text);
    return result;
}

PRIMITIVE_TEXT PRIMITIVE_TEXT::AddCharacterAfter(const PRIMITIVE_TEXT &text, char character)
{
    PRIMITIVE_TEXT result;
    result.SetItemCount(text.ItemCount + 1);
    std::memcpy(result.GetItemAddress(0), text.GetCharacters(), size_t(text.ItemCount));
    *result.GetItemAddress(text.ItemCount) = character;
    return result;
}

PRIMITIVE_TEXT PRIMITIVE_TEXT::AddCharacters(const char *left, const char *right)
{
    const INT32 left_count = GetCStringLength(left);
    const INT32 right_count = GetCStringLength(right);
    PRIMITIVE_TEXT result;
    result.SetItemCount(left_count + right_count);
    if (left_count > 0)
        std::memcpy(result.GetItemAddress(0), left, size_t(left_count));
    if (right_count > 0)
        std::memcpy(result.GetItemAddress(left_count), right, size_t(right_count));
    return result;
}

const PRIMITIVE_TEXT &PRIMITIVE_TEXT::GetEmptyText()
{
    // Built on the first call and shared by all callers, hence the const reference.
    static const PRIMITIVE_TEXT empty_text;
    return empty_text;
}

PRIMITIVE_TEXT &PRIMITIVE_TEXT::Assign(const PRIMITIVE_TEXT &text)
{
    if (&text != this)
        CopyFrom(text);
    return *this;
}

void PRIMITIVE_TEXT::CopyFrom(const PRIMITIVE_TEXT &text)
{
    const INT32 count = text.ItemCount;
    // This call is virtual, so a derived class that overrides it sees the change, as the regular
    // expression does to mark its pattern changed.
    SetItemCount(count);
    if (count > 0 && &text != this)
        std::memcpy(ItemArray, text.ItemArray, size_t(count));
}

PRIMITIVE_TEXT &PRIMITIVE_TEXT::AssignCString(const char *characters)
{
    // Replacing the whole range, rather than copying directly, also covers a string that lies
    // inside this text, such as its own tail.
    ReplaceCharacters(0, ItemCount, characters, GetCStringLength(characters));
    return *this;
}

void PRIMITIVE_TEXT::SetCharacter(char character)
{
    SetItemCount(1);
    ItemArray[0] = character;
}

bool PRIMITIVE_TEXT::IsValid() const
{
    if (ItemCount == 0)
        return true;
    // The order matters: the block's size is checked before the NUL is read, so the read at
    // ItemCount stays inside the block. A negative count is invalid.
    return ItemCount > 0 && ItemArray != nullptr &&
           INT32(GetBlockByteCount(ItemArray)) >= GetStorageCount(ItemCount) && ItemArray[ItemCount] == 0;
}

bool PRIMITIVE_TEXT::IsEqualUpToNul(const char *left, const char *right, INT32 count)
{
    return std::strncmp(left, right, size_t(count)) == 0;
}

bool PRIMITIVE_TEXT::IsEqualToCharacters(const char *characters) const
{
    // The comparison ends at the first NUL, so a text of 5 characters with a NUL at index 2 can
    // equal a string of 2 characters.
    return std::strcmp(GetCharacters(), characters != nullptr ? characters : "") == 0;
}

bool PRIMITIVE_TEXT::IsLessThanText(const PRIMITIVE_TEXT &text) const
{
    // The larger count brings the shorter text's NUL into the comparison. For "ab" and "abc" it is
    // 3, and the NUL at index 2 sorts before 'c'; with 2 the texts would tie. strncmp compares
    // bytes as unsigned, so those from 0x80 up sort after ASCII.
    const INT32 count = ItemCount > text.ItemCount ? ItemCount : text.ItemCount;
    return std::strncmp(GetCharacters(), text.GetCharacters(), size_t(count)) < 0;
}

bool PRIMITIVE_TEXT::IsGreaterThanText(const PRIMITIVE_TEXT &text) const
{
    const INT32 count = ItemCount > text.ItemCount ? ItemCount : text.ItemCount;
    return std::strncmp(GetCharacters(), text.GetCharacters(), size_t(count)) > 0;
}

// The range must lie inside the text; nothing here checks it. Equal counts change nothing.
void PRIMITIVE_TEXT::ResizeRange(INT32 index, INT32 old_count, INT32 new_count)
{
    const INT32 tail_index = index + old_count;
    const INT32 tail_count = ItemCount - tail_index;
    if (new_count > old_count)
    {
        // Growing comes first, to make room for the tail. In "abcdef", widening 2 characters at
        // index 1 to 4 sets the count to 8 and moves "def" from index 3 to 5. The regions may
        // overlap, hence memmove.
        SetItemCount(ItemCount + new_count - old_count);
        if (tail_count > 0)
            std::memmove(ItemArray + index + new_count, ItemArray + tail_index, size_t(tail_count));
    }
    else if (new_count < old_count)
    {
        // Shrinking moves the tail first, while its characters are still within the count; cutting
        // first would put the NUL over one of them.
        if (tail_count > 0)
            std::memmove(ItemArray + index + new_count, ItemArray + tail_index, size_t(tail_count));
        SetItemCount(ItemCount - old_count + new_count);
    }
}

INT32 PRIMITIVE_TEXT::ReplaceRange(INT32 index, INT32 old_count, const PRIMITIVE_TEXT &text)
{
    // The count is read before the edit because the text may be this one: appending a text of 3
    // characters to itself returns 3, though its count is then 6.
    const INT32 count = text.ItemCount;
    ReplaceCharacters(index, old_count, text.GetCharacters(), count);
    return count;
}

PRIMITIVE_TEXT &PRIMITIVE_TEXT::Append(const PRIMITIVE_TEXT &text)
{
    ReplaceRange(ItemCount, 0, text);
    return *this;
}

PRIMITIVE_TEXT &PRIMITIVE_TEXT::AppendCharacters(const char *characters)
{
    ReplaceCharacters(ItemCount, 0, characters, GetCStringLength(characters));
    return *this;
}

PRIMITIVE_TEXT &PRIMITIVE_TEXT::AppendCharacters(const char *characters, INT32 count)
{
    ReplaceCharacters(ItemCount, 0, characters, count);
    return *this;
}

PRIMITIVE_TEXT &PRIMITIVE_TEXT::AppendCharacter(char character)
{
    SetItemCount(ItemCount + 1);
    ItemArray[ItemCount - 1] = character;
    return *this;
}

PRIMITIVE_TEXT &PRIMITIVE_TEXT::PrependText(const PRIMITIVE_TEXT &text)
{
    ReplaceRange(0, 0, text);
    return *this;
}

PRIMITIVE_TEXT &PRIMITIVE_TEXT::PrependCharacters(const char *characters)
{
    ReplaceCharacters(0, 0, characters, GetCStringLength(characters));
    return *this;
}

void PRIMITIVE_TEXT::ReplaceCharacters(INT32 index, INT32 old_count, const char *characters, INT32 count)
{
    if (count > 0 && ItHoldsAddress(characters))
    {
        // The characters would move or be freed with the storage: work on a copy.
        PRIMITIVE_TEXT copy;
        copy.AppendCharacters(characters, count);
        // The copy has its own storage, so the inner call does not come back to this branch.
        ReplaceCharacters(index, old_count, copy.ItemArray, count);
        return;
    }
    // A refused growth leaves the text as it was, with the error pending.
    const INT64 new_count = INT64(ItemCount) - old_count + count;
    // Replacing everything leaves no tail to keep, so the text is simply resized.
    if (index == 0 && old_count == ItemCount)
        SetItemCount(count);
    else
        ResizeRange(index, old_count, count);
    // Bytes are copied only if the resize reached the expected count; otherwise they might not
    // fit.
    if (count > 0 && ItemCount == new_count)
        std::memcpy(ItemArray + index, characters, size_t(count));
}

namespace
{
// The text form of a text is its quoted form, double quote and caret escape, both ways.
class PRIMITIVE_TEXT_TYPE : public META_TYPE
{
public:
    // One method serves both directions: with the ToText flag the value is written quoted into the
    // text, without it the text is unquoted into the value. A pending error leaves both untouched.
    void ToText(void *address, META_TEXT &text, INT32 flags) const override
    {
        PRIMITIVE_TEXT &value = *static_cast<PRIMITIVE_TEXT *>(address);
        if (IsErrorPending())
            return;
        if ((flags & META_TEXT_CONVERSION_ToText) != 0)
            text = value.GetQuotedText('"', '^').GetCharacters();
        else
            PRIMITIVE_TEXT(text.GetCharacters()).CopyUnquotedText(value, '"', '^');
    }
};
} // namespace

META_DEFINE_CLASS_BUILDER(PRIMITIVE_TEXT, META_CLASS_TYPE_OF_<PRIMITIVE_TEXT, PRIMITIVE_TEXT_TYPE>)

void PRIMITIVE_TEXT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PRIMITIVE_TEXT", sizeof(PRIMITIVE_TEXT),
                        PRIMITIVE_CHAR_ARRAY::GetStaticMetaType());
}

bool IsEqualIgnoringCase(const char *left, const char *right)
{
    INT32 index = 0;
    while (FoldCase(left[index]) == FoldCase(right[index]))
    {
        // Folding turns no other byte into 0, so if the left byte is NUL here the right one is
        // too. Strings of different length differ at the shorter one's NUL, so neither is read
        // past its end. Both pointers must be non-null.
        if (left[index] == 0)
            return true;
        ++index;
    }
    return false;
}

static_assert(sizeof(PRIMITIVE_TEXT) == sizeof(PRIMITIVE_CHAR_ARRAY),
              "the shared text operations add no field");

void PRIMITIVE_TEXT::InitializeFromMetaText(const META_TEXT &text)
{
    SetItemCount(0);
    // The count comes from the meta text and not from a search for a NUL, so embedded NULs are
    // copied as well.
    AppendCharacters(text.GetCharacters(), text.GetCharacterCount());
}
