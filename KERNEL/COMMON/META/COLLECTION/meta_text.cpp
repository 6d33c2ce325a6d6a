/*
 * Implements the text as a byte array that holds the characters and one closing NUL, so the item
 * count is the character count plus one. Methods that build or lengthen a text from characters
 * call SetCharacterCount first, which sizes the array and writes the NUL, and then fill in the
 * characters. Each Convert method takes the address of a value and works in one direction per
 * call, mostly through SetFormatted for writing and sscanf for reading. Where a source may be the
 * text itself, the method works from a copy.
 */
#include "KERNEL/COMMON/META/COLLECTION/meta_text.h"

#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

// Sets up the one-item array that the other methods take for granted; each constructor reaches it
// before the characters are read.
void META_TEXT::InitializeEmpty()
{
    CharacterArray.SetItemCount(1);
    CharacterArray.GetItemArray()[0] = 0;
}

void META_TEXT::InitializeFromCharacters(const char *characters)
{
    InitializeEmpty();
    AssignCharacters(characters);
}

void META_TEXT::InitializeCopy(const META_TEXT &text)
{
    InitializeEmpty();
    Assign(text);
}

void META_TEXT::InitializeFromInteger(INT32 value)
{
    InitializeEmpty();
    SetFormatted("%d", value);
}

void META_TEXT::Assign(const META_TEXT &text)
{
    if (&text != this)
        CharacterArray = text.CharacterArray;
}

void META_TEXT::AssignCharacters(const char *characters)
{
    const INT32 count = characters != nullptr ? INT32(std::strlen(characters)) : 0;
    // The source may lie inside this text, closing NUL included, and resizing could spoil it
    // before it is copied. Assigning from index 1 of "abc" therefore goes through a copy that
    // holds "bc".
    if (characters >= GetCharacters() && characters <= GetCharacters() + GetCharacterCount())
    {
        META_TEXT copy(characters);
        Assign(copy);
        return;
    }
    SetCharacterCount(count);
    // A null source has count 0 and must not reach memcpy.
    if (count > 0)
        std::memcpy(GetCharacterAddress(0), characters, size_t(count));
}

void META_TEXT::Append(const META_TEXT &text)
{
    // Without the copy, the count read after resizing would already be the new one: "ab" would
    // grow to 4 and then copy 4 bytes to index 2, past its end.
    if (&text == this)
    {
        META_TEXT copy(text);
        Append(copy);
        return;
    }
    const INT32 old_count = GetCharacterCount();
    SetCharacterCount(old_count + text.GetCharacterCount());
    std::memcpy(GetCharacterAddress(old_count), text.GetCharacters(), size_t(text.GetCharacterCount()));
}

void META_TEXT::AppendCharacters(const char *characters)
{
    if (characters == nullptr || characters[0] == 0)
        return;
    // The temporary text has its own characters, so the string may point into this text.
    Append(META_TEXT(characters));
}

META_TEXT META_TEXT::AddCharactersBefore(const char *characters, const META_TEXT &text)
{
    META_TEXT result(characters);
    result.Append(text);
    return result;
}

META_TEXT META_TEXT::AddCharactersAfter(const char *characters) const
{
    META_TEXT result(*this);
    result.AppendCharacters(characters);
    return result;
}

META_TEXT META_TEXT::Add(const META_TEXT &text) const
{
    META_TEXT result(*this);
    result.Append(text);
    return result;
}

// Keeps the closing NUL behind the last character at every new length. Append, AppendFill and
// Indent rely on the earlier characters surviving the resize, and callers fetch character
// addresses after this call so that they belong to the resized array.
void META_TEXT::SetCharacterCount(INT32 count)
{
    CharacterArray.SetItemCount(count + 1);
    CharacterArray.GetItemArray()[count] = 0;
}

bool META_TEXT::IsEqual(const META_TEXT &text) const
{
    // Counts items, not characters, so the closing NULs are compared too and two empty texts still
    // take one turn.
    INT32 index = CharacterArray.GetItemCount();
    if (index != text.CharacterArray.GetItemCount())
        return false;
    const char *left = GetCharacters();
    const char *right = text.GetCharacters();
    while (--index >= 0)
    {
        if (left[index] != right[index])
            return false;
    }
    return true;
}

bool META_TEXT::EndsWith(const char *characters) const
{
    const INT32 count = INT32(std::strlen(characters));
    // The count is tested first: a longer string would put the start of the comparison in front of
    // the text. An empty string matches.
    return count <= GetCharacterCount() &&
           std::memcmp(GetCharacters() + GetCharacterCount() - count, characters, size_t(count)) == 0;
}

bool META_TEXT::BeginsWith(const char *characters) const
{
    const INT32 count = INT32(std::strlen(characters));
    return count <= GetCharacterCount() && std::memcmp(GetCharacters(), characters, size_t(count)) == 0;
}

char META_TEXT::GetLastCharacter() const
{
    return IsEmpty() ? 0 : GetCharacters()[GetCharacterCount() - 1];
}

INT32 META_TEXT::CountCharacter(char character) const
{
    INT32 count = 0;
    for (INT32 index = 0; index < GetCharacterCount(); ++index)
        count += GetCharacters()[index] == character ? 1 : 0;
    return count;
}

bool META_TEXT::SplitAtCharacter(META_TEXT &first, META_TEXT &rest, char character) const
{
    // The copy lets first or rest be this very text, since both are overwritten while the source
    // is still needed.
    const META_TEXT whole(*this);
    const char *found = static_cast<const char *>(
        std::memchr(whole.GetCharacters(), character, size_t(whole.GetCharacterCount())));
    if (found == nullptr)
    {
        first = whole;
        rest.SetEmpty();
        return false;
    }
    // For "key=value=x" and '=' the match is at 3: first gets 3 characters and rest gets what
    // follows from index 4, "value=x", later separators included.
    const INT32 first_count = INT32(found - whole.GetCharacters());
    first.SetCharacterCount(first_count);
    std::memcpy(first.GetCharacterAddress(0), whole.GetCharacters(), size_t(first_count));
    rest = found + 1;
    return true;
}

UINT32 META_TEXT::GetHash() const
{
    // The empty text hashes to this start value. The cast to UINT8 below keeps bytes above 127
    // from being sign-extended into the upper 24 bits where char is signed.
    UINT32 hash = 0x811C9DC5u;
    for (INT32 index = 0; index < GetCharacterCount(); ++index)
        hash = (hash * 16777619u) ^ UINT8(GetCharacters()[index]);
    return hash;
}

void META_TEXT::Indent(INT32 count)
{
    const INT32 old_count = GetCharacterCount();
    INT32 line_count = CountCharacter('\n');
    // Lines are counted by their LF; a last line without one, or the empty text, adds one more.
    // "a\n" has one line, "a\nb" has two.
    if (IsEmpty() || GetLastCharacter() != '\n')
        ++line_count;
    SetCharacterCount(old_count + count * line_count);
    char *characters = GetCharacterAddress(0);
    // One past the new end. "a\nb" with 4 blanks grows from 3 to 11: b goes to 10, blanks to 6..9,
    // the LF to 5 and a to 4, which leaves 0..3 for the first line's blanks.
    INT32 target = old_count + count * line_count;
    // Back to front: each line's blanks go in front of it once its characters have moved.
    for (INT32 source = old_count - 1; source >= 0; --source)
    {
        const char character = characters[source];
        // The blanks belong to the line after the LF, so going backwards they are laid down before
        // the LF itself. A final LF has no line after it.
        const bool it_starts_line = character == '\n' && source != old_count - 1;
        if (it_starts_line)
        {
            target -= count;
            std::memset(characters + target, ' ', size_t(count));
        }
        characters[--target] = character;
    }
    // The first line has no LF in front of it, so the loop has left its blanks to this step.
    std::memset(characters, ' ', size_t(count));
}

void META_TEXT::AppendFill(char character, INT32 count)
{
    if (count <= 0)
        return;
    const INT32 old_count = GetCharacterCount();
    SetCharacterCount(old_count + count);
    std::memset(GetCharacterAddress(old_count), character, size_t(count));
}

void META_TEXT::SetFormatted(const char *format, ...)
{
    char buffer[256];
    va_list arguments;
    va_start(arguments, format);
    // Ends the buffer with a NUL at whatever length, so at most 255 characters are passed on.
    std::vsnprintf(buffer, sizeof(buffer), format, arguments);
    va_end(arguments);
    AssignCharacters(buffer);
}

// The format must read a long long, as "%lld" does, because sscanf stores through the address of
// one.
INT64 META_TEXT::ScanInteger(const char *format) const
{
    long long value = 0;
    std::sscanf(GetCharacters(), format, &value);
    return value;
}

// Reading accepts "true" and "True"; another text, such as "TRUE" or "1", sets false and does not
// leave the value alone.
void META_TEXT::ConvertBool(void *address, INT32 flags)
{
    bool &value = *static_cast<bool *>(address);
    if ((flags & META_TEXT_CONVERSION_ToText) != 0)
        AssignCharacters(value ? "true" : "false");
    else
        value = std::strcmp(GetCharacters(), "true") == 0 || std::strcmp(GetCharacters(), "True") == 0;
}

// Reading takes the first character of a longer text, and from the empty text the closing NUL, 0.
void META_TEXT::ConvertCharacter(void *address, INT32 flags)
{
    char &value = *static_cast<char *>(address);
    if ((flags & META_TEXT_CONVERSION_ToText) != 0)
    {
        SetCharacterCount(1);
        *GetCharacterAddress(0) = value;
    }
    else
        value = GetCharacters()[0];
}

// Reading scans 64 bits and keeps the low 8, so an out-of-range number wraps: "-129" becomes 127.
// The other narrow integer conversions work the same way.
void META_TEXT::ConvertInt8(void *address, INT32 flags)
{
    INT8 &value = *static_cast<INT8 *>(address);
    if ((flags & META_TEXT_CONVERSION_ToText) != 0)
        SetFormatted("%d", INT32(value));
    else
        value = INT8(ScanInteger("%lld"));
}

void META_TEXT::ConvertInt16(void *address, INT32 flags)
{
    INT16 &value = *static_cast<INT16 *>(address);
    if ((flags & META_TEXT_CONVERSION_ToText) != 0)
        SetFormatted("%d", INT32(value));
    else
        value = INT16(ScanInteger("%lld"));
}

void META_TEXT::ConvertInt32(void *address, INT32 flags)
{
    INT32 &value = *static_cast<INT32 *>(address);
    if ((flags & META_TEXT_CONVERSION_ToText) != 0)
        SetFormatted("%d", value);
    else
        value = INT32(ScanInteger("%lld"));
}

void META_TEXT::ConvertUInt8(void *address, INT32 flags)
{
    UINT8 &value = *static_cast<UINT8 *>(address);
    if ((flags & META_TEXT_CONVERSION_ToText) != 0)
        SetFormatted("%u", UINT32(value));
    else
        value = UINT8(ScanInteger("%lld"));
}

void META_TEXT::ConvertUInt16(void *address, INT32 flags)
{
    UINT16 &value = *static_cast<UINT16 *>(address);
    if ((flags & META_TEXT_CONVERSION_ToText) != 0)
        SetFormatted("%u", UINT32(value));
    else
        value = UINT16(ScanInteger("%lld"));
}

// The signed 64-bit scan holds the whole UINT32 range, 4000000000 for example, before the cast.
void META_TEXT::ConvertUInt32(void *address, INT32 flags)
{
    UINT32 &value = *static_cast<UINT32 *>(address);
    if ((flags & META_TEXT_CONVERSION_ToText) != 0)
        SetFormatted("%u", value);
    else
        value = UINT32(ScanInteger("%lld"));
}

void META_TEXT::ConvertUInt64(void *address, INT32 flags)
{
    UINT64 &value = *static_cast<UINT64 *>(address);
    if ((flags & META_TEXT_CONVERSION_ToText) != 0)
        SetFormatted("%llu", static_cast<unsigned long long>(value));
    else
    {
        // Scanned as unsigned because values above 9223372036854775807 do not fit the signed
        // result of ScanInteger.
        unsigned long long read_value = 0;
        std::sscanf(GetCharacters(), "%llu", &read_value);
        value = read_value;
    }
}

// Writing keeps six decimals, so 0.5 becomes "0.500000" and finer fractions are rounded away.
void META_TEXT::ConvertReal32(void *address, INT32 flags)
{
    REAL32 &value = *static_cast<REAL32 *>(address);
    if ((flags & META_TEXT_CONVERSION_ToText) != 0)
        SetFormatted("%f", double(value));
    else
    {
        REAL32 read_value = 0.0f;
        std::sscanf(GetCharacters(), "%f", &read_value);
        value = read_value;
    }
}

void META_TEXT::ConvertReal64(void *address, INT32 flags)
{
    REAL64 &value = *static_cast<REAL64 *>(address);
    if ((flags & META_TEXT_CONVERSION_ToText) != 0)
        SetFormatted("%lf", value);
    else
    {
        REAL64 read_value = 0.0;
        std::sscanf(GetCharacters(), "%lf", &read_value);
        value = read_value;
    }
}

void META_TEXT::ConvertInt32Quad(void *address, INT32 flags)
{
    INT32 *value = static_cast<INT32 *>(address);
    if ((flags & META_TEXT_CONVERSION_ToText) != 0)
        SetFormatted("%d %d %d %d", value[0], value[1], value[2], value[3]);
    else
    {
        // Numbers the text does not hold stay 0: "7 8" reads as 7, 8, 0, 0, and the four values
        // are replaced together.
        INT32 read_value[4] = {0, 0, 0, 0};
        std::sscanf(GetCharacters(), "%d %d %d %d", &read_value[0], &read_value[1], &read_value[2],
                    &read_value[3]);
        std::memcpy(value, read_value, sizeof(read_value));
    }
}

void META_TEXT::ConvertBytes(void *address, INT32 byte_count, INT32 flags)
{
    static const char DIGIT_TABLE[] = "0123456789ABCDEF";
    UINT8 *bytes = static_cast<UINT8 *>(address);
    if ((flags & META_TEXT_CONVERSION_ToText) != 0)
    {
        // One "$" and two digits per byte: {0x0A, 0xFF} gives 5 characters, "$0AFF".
        SetCharacterCount(1 + byte_count * 2);
        char *characters = GetCharacterAddress(0);
        characters[0] = '$';
        for (INT32 index = 0; index < byte_count; ++index)
        {
            characters[1 + index * 2] = DIGIT_TABLE[bytes[index] >> 4];
            characters[2 + index * 2] = DIGIT_TABLE[bytes[index] & 15];
        }
        return;
    }
    const char *CharacterTable = GetCharacters();
    VALIDATE(GetCharacterCount() == 1 + byte_count * 2);
    VALIDATE(CharacterTable[0] == '$');
    // A short text yields the bytes it holds; the rest stay as they are.
    const INT32 readable_count =
        (GetCharacterCount() - 1) / 2 < byte_count ? (GetCharacterCount() - 1) / 2 : byte_count;
    // For "$0A" and two bytes, (3 - 1) / 2 = 1 byte is read. A single digit left at the end is
    // dropped, and the empty text gives -1 / 2 = 0, so nothing is read.
    for (INT32 index = 0; index < readable_count; ++index)
    {
        // 'A' is 65 and 65 - 55 gives 10; letters must be upper case, as the writing side makes
        // them.
        const auto digit_value = [](char digit)
        { return digit >= '0' && digit <= '9' ? digit - '0' : digit - 55; };
        bytes[index] = UINT8(digit_value(CharacterTable[1 + index * 2]) * 16 +
                             digit_value(CharacterTable[2 + index * 2]));
    }
}
