#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

#include "KERNEL/COMMON/META/COLLECTION/meta_text.h"

#include <cstring>

namespace
{
INT32 GetCStringLength(const char *characters)
{
    return characters != nullptr ? INT32(std::strlen(characters)) : 0;
}

bool IsHexadecimalDigit(char character)
{
    return (character >= '0' && character <= '9') || (character >= 'A' && character <= 'F');
}

INT32 GetHexadecimalValue(char character)
{
    return character <= '9' ? character - '0' : character - 'A' + 10;
}

bool NeedsEscape(char character, char escape)
{
    return INT8(character) < 32 || character == escape || character == '"' || character == '\'';
}

char FoldCase(char character)
{
    return character >= 'A' && character <= 'Z' ? char(character - 'A' + 'a') : character;
}
} // namespace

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
    PRIMITIVE_CHAR_ARRAY::SetItemCount(count);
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
    if (count > 0)
        std::memcpy(result.GetItemAddress(text.ItemCount), characters, size_t(count));
    return result;
}

PRIMITIVE_TEXT PRIMITIVE_TEXT::AddCharactersBefore(const char *characters, const PRIMITIVE_TEXT &text)
{
    PRIMITIVE_TEXT result;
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
    SetItemCount(count);
    if (count > 0 && &text != this)
        std::memcpy(ItemArray, text.ItemArray, size_t(count));
}

PRIMITIVE_TEXT &PRIMITIVE_TEXT::AssignCString(const char *characters)
{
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
    return ItemCount > 0 && ItemArray != nullptr &&
           INT32(GetBlockByteCount(ItemArray)) >= GetStorageCount(ItemCount) && ItemArray[ItemCount] == 0;
}

bool PRIMITIVE_TEXT::IsEqualToText(const PRIMITIVE_TEXT &text) const
{
    if (ItemCount != text.ItemCount)
        return false;
    if (ItemCount == 0)
        return true;
    return std::strncmp(ItemArray, text.ItemArray, size_t(ItemCount)) == 0;
}

bool PRIMITIVE_TEXT::IsEqualToCharacters(const char *characters) const
{
    return std::strcmp(GetCharacters(), characters != nullptr ? characters : "") == 0;
}

bool PRIMITIVE_TEXT::IsLessThanText(const PRIMITIVE_TEXT &text) const
{
    const INT32 count = ItemCount > text.ItemCount ? ItemCount : text.ItemCount;
    return std::strncmp(GetCharacters(), text.GetCharacters(), size_t(count)) < 0;
}

bool PRIMITIVE_TEXT::IsGreaterThanText(const PRIMITIVE_TEXT &text) const
{
    const INT32 count = ItemCount > text.ItemCount ? ItemCount : text.ItemCount;
    return std::strncmp(GetCharacters(), text.GetCharacters(), size_t(count)) > 0;
}

void PRIMITIVE_TEXT::ResizeRange(INT32 index, INT32 old_count, INT32 new_count)
{
    const INT32 tail_index = index + old_count;
    const INT32 tail_count = ItemCount - tail_index;
    if (new_count > old_count)
    {
        SetItemCount(ItemCount + new_count - old_count);
        if (tail_count > 0)
            std::memmove(ItemArray + index + new_count, ItemArray + tail_index, size_t(tail_count));
    }
    else if (new_count < old_count)
    {
        if (tail_count > 0)
            std::memmove(ItemArray + index + new_count, ItemArray + tail_index, size_t(tail_count));
        SetItemCount(ItemCount - old_count + new_count);
    }
}

INT32 PRIMITIVE_TEXT::ReplaceRange(INT32 index, INT32 old_count, const PRIMITIVE_TEXT &text)
{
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
        ReplaceCharacters(index, old_count, copy.ItemArray, count);
        return;
    }
    if (index == 0 && old_count == ItemCount)
        SetItemCount(count);
    else
        ResizeRange(index, old_count, count);
    if (count > 0)
        std::memcpy(ItemArray + index, characters, size_t(count));
}

void PRIMITIVE_TEXT::CopyQuotedText(PRIMITIVE_TEXT &out, char quote, char escape) const
{
    if (&out == this)
    {
        PRIMITIVE_TEXT quoted;
        CopyQuotedText(quoted, quote, escape);
        out.CopyFrom(quoted);
        return;
    }
    static const char hexadecimal_digits[] = "0123456789ABCDEF";
    out.SetItemCount(escape != 0 ? ItemCount * 3 + 2 : ItemCount + 2);
    char *output = out.ItemArray;
    INT32 output_index = 0;
    output[output_index++] = quote;
    for (INT32 index = 0; index < ItemCount; ++index)
    {
        const char character = ItemArray[index];
        if (escape == 0 || !NeedsEscape(character, escape))
        {
            output[output_index++] = character;
            continue;
        }
        output[output_index++] = escape;
        switch (character)
        {
        case '\n':
            output[output_index++] = 'n';
            break;
        case '\r':
            output[output_index++] = 'r';
            break;
        case '\t':
            output[output_index++] = 't';
            break;
        case '"':
        case '\'':
            output[output_index++] = character;
            break;
        default:
            if (character == escape)
                output[output_index++] = escape;
            else
            {
                output[output_index++] = hexadecimal_digits[UINT8(character) >> 4];
                output[output_index++] = hexadecimal_digits[UINT8(character) & 15];
            }
            break;
        }
    }
    output[output_index++] = quote;
    out.SetItemCount(output_index);
}

PRIMITIVE_TEXT PRIMITIVE_TEXT::GetQuotedText(char quote, char escape) const
{
    PRIMITIVE_TEXT quoted;
    CopyQuotedText(quoted, quote, escape);
    return quoted;
}

void PRIMITIVE_TEXT::CopyUnquotedText(PRIMITIVE_TEXT &out, char quote, char escape) const
{
    if (&out == this)
    {
        PRIMITIVE_TEXT unquoted;
        CopyUnquotedText(unquoted, quote, escape);
        out.CopyFrom(unquoted);
        return;
    }
    if (ItemCount < 2)
    {
        out.SetItemCount(0);
        return;
    }
    const INT32 last_index = ItemCount - 2;
    out.SetItemCount(ItemCount - 2);
    INT32 output_index = 0;
    for (INT32 index = 1; index <= last_index; ++index)
    {
        const char character = ItemArray[index];
        if (escape == 0 || character != escape)
        {
            out.ItemArray[output_index++] = character;
            continue;
        }
        if (index + 1 > last_index)
            break;
        const char code = ItemArray[++index];
        if (code == escape || code == '\'' || code == '"')
            out.ItemArray[output_index++] = code;
        else if (code == 'n')
            out.ItemArray[output_index++] = '\n';
        else if (code == 'r')
            out.ItemArray[output_index++] = '\r';
        else if (code == 't')
            out.ItemArray[output_index++] = '\t';
        else if (IsHexadecimalDigit(code) && index + 1 <= last_index)
        {
            const char second = ItemArray[++index];
            if (IsHexadecimalDigit(second))
                out.ItemArray[output_index++] =
                    char(GetHexadecimalValue(code) * 16 + GetHexadecimalValue(second));
        }
    }
    out.SetItemCount(output_index);
}

PRIMITIVE_TEXT PRIMITIVE_TEXT::GetUnquotedText(char quote, char escape) const
{
    PRIMITIVE_TEXT unquoted;
    CopyUnquotedText(unquoted, quote, escape);
    return unquoted;
}

bool PRIMITIVE_TEXT::IsQuotedText(char quote, char escape) const
{
    if (ItemCount == 0 || ItemArray[0] != quote)
        return false;
    INT32 index = 1;
    while (index < ItemCount)
    {
        const char character = ItemArray[index];
        if (character == quote)
            return index == ItemCount - 1;
        if (escape != 0 && character == escape)
        {
            if (index + 1 >= ItemCount)
                return false;
            if (index + 2 < ItemCount && IsHexadecimalDigit(ItemArray[index + 1]) &&
                IsHexadecimalDigit(ItemArray[index + 2]))
                index += 3;
            else
                index += 2;
        }
        else
            ++index;
    }
    return false;
}

namespace
{
// The text form of a text is its quoted form, double quote and caret escape, both ways.
class PRIMITIVE_TEXT_TYPE : public META_TYPE
{
public:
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
    AppendCharacters(text.GetCharacters(), text.GetCharacterCount());
}
