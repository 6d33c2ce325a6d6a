#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_byte_array.h"

// Flag of the two-way conversions: set, the value is written into the text; clear, the value
// is read from the text.
constexpr INT32 META_TEXT_CONVERSION_ToText = 2;

// The 8-bit text of the reflection code: names of types, attributes, methods and streams, and
// the text form of values. Its byte array always holds the characters and a closing NUL.
class META_TEXT : public META_COUNTED_OBJECT
{
public:
    // The empty text.
    META_TEXT() { InitializeEmpty(); }
    // A copy of the NUL-terminated string.
    META_TEXT(const char *characters) { InitializeFromCharacters(characters); }
    // A copy of the text.
    META_TEXT(const META_TEXT &text) : META_COUNTED_OBJECT(text) { InitializeCopy(text); }
    // Replaces the characters by the text's.
    META_TEXT &operator=(const META_TEXT &text)
    {
        Assign(text);
        return *this;
    }
    // Replaces the characters by the NUL-terminated string.
    META_TEXT &operator=(const char *characters)
    {
        AssignCharacters(characters);
        return *this;
    }

    // Makes the text empty: one NUL.
    void InitializeEmpty();
    // Makes the text a copy of the NUL-terminated string.
    void InitializeFromCharacters(const char *characters);
    // Makes the text a copy of the other text.
    void InitializeCopy(const META_TEXT &text);
    // Makes the text the decimal form of the value ("%d").
    void InitializeFromInteger(INT32 value);
    // Replaces the characters.
    void Assign(const META_TEXT &text);
    void AssignCharacters(const char *characters);
    // Adds the characters at the end.
    void Append(const META_TEXT &text);
    void AppendCharacters(const char *characters);
    // Returns a new text: the NUL-terminated string followed by the text.
    static META_TEXT AddCharactersBefore(const char *characters, const META_TEXT &text);
    // Returns a new text: this text followed by the NUL-terminated string.
    META_TEXT AddCharactersAfter(const char *characters) const;
    // Returns a new text: this text followed by the other.
    META_TEXT Add(const META_TEXT &text) const;
    // Makes the text count characters long, with a NUL after them; new characters are undefined.
    void SetCharacterCount(INT32 count);
    // Makes the text empty.
    void SetEmpty() { SetCharacterCount(0); }

    // Returns the NUL-terminated characters, never null.
    const char *GetCharacters() const { return CharacterArray.GetItemArray(); }
    // Returns the number of characters.
    INT32 GetCharacterCount() const { return CharacterArray.GetItemCount() - 1; }
    // Returns the address of the character at the index.
    char *GetCharacterAddress(INT32 index) { return CharacterArray.GetItemArray() + index; }
    const char *GetCharacterAddress(INT32 index) const { return CharacterArray.GetItemArray() + index; }
    // Tells whether 0 <= index < character count.
    bool IsValidCharacterIndex(INT32 index) const { return index >= 0 && index < GetCharacterCount(); }
    // Tells whether the text holds no character.
    bool IsEmpty() const { return CharacterArray.GetItemCount() == 1; }
    // Same count and the same bytes, compared from the end.
    bool IsEqual(const META_TEXT &text) const;
    bool IsDifferent(const META_TEXT &text) const { return !IsEqual(text); }
    bool operator==(const META_TEXT &text) const { return IsEqual(text); }
    // Tells whether the text ends with the NUL-terminated string.
    bool EndsWith(const char *characters) const;
    // Tells whether the text begins with the NUL-terminated string.
    bool BeginsWith(const char *characters) const;
    // Returns the last character, 0 for the empty text.
    char GetLastCharacter() const;
    // Returns how many times the character occurs.
    INT32 CountCharacter(char character) const;
    // first = the text before the first character c, rest = the text after it; without c,
    // first = the whole text, rest = empty, and false.
    bool SplitAtCharacter(META_TEXT &first, META_TEXT &rest, char character) const;
    // Returns the 32-bit FNV-1 hash of the characters.
    UINT32 GetHash() const;
    // Returns the code hash tables file the text under: its FNV-1 hash.
    UINT32 GetHashCode() const { return GetHash(); }

    // Puts count blanks at the start and after every LF that is not the last character.
    void Indent(INT32 count);
    // Appends count copies of the character.
    void AppendFill(char character, INT32 count);

    // Two-way conversions of the scalar values: with META_TEXT_CONVERSION_ToText the value at
    // the address is written into the text, else it is read from the text.
    void ConvertBool(void *address, INT32 flags);
    void ConvertCharacter(void *address, INT32 flags);
    void ConvertInt8(void *address, INT32 flags);
    void ConvertInt16(void *address, INT32 flags);
    void ConvertInt32(void *address, INT32 flags);
    void ConvertUInt8(void *address, INT32 flags);
    void ConvertUInt16(void *address, INT32 flags);
    void ConvertUInt32(void *address, INT32 flags);
    void ConvertUInt64(void *address, INT32 flags);
    void ConvertReal32(void *address, INT32 flags);
    void ConvertReal64(void *address, INT32 flags);
    void ConvertInt32Quad(void *address, INT32 flags);
    // "$" then two upper-case hexadecimal digits per byte.
    void ConvertBytes(void *address, INT32 byte_count, INT32 flags);

private:
    // Replaces the text by the formatted value.
    void SetFormatted(const char *format, ...) __attribute__((format(printf, 2, 3)));
    // Reads the integer by the scan format; 0 when the text holds no number.
    INT64 ScanInteger(const char *format) const;

    PRIMITIVE_BYTE_ARRAY CharacterArray;
};
