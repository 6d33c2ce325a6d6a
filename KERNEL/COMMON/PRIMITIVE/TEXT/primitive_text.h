#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_char_array.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_editable_common.h"

class PRIMITIVE_FORMAT_ARGUMENT;

class META_TEXT;

// The 8-bit text: a character array that keeps a NUL after its last character, so its
// characters go straight to standard string functions. A text of count 0 has no storage
// (unless reserved) and reads as "". The searching, editing and conversion operations come
// from the shared text templates.
class PRIMITIVE_TEXT : public PRIMITIVE_CHAR_ARRAY,
                       public PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<PRIMITIVE_TEXT, char>
{
public:
    // An empty text: count 0, no storage.
    PRIMITIVE_TEXT() = default;
    // A copy of the text's characters.
    PRIMITIVE_TEXT(const PRIMITIVE_TEXT &text);
    // A copy of the NUL-terminated string; null gives the empty text.
    PRIMITIVE_TEXT(const char *characters);
    // Assigns the text's characters.
    PRIMITIVE_TEXT &operator=(const PRIMITIVE_TEXT &text) { return Assign(text); }
    // Assigns the NUL-terminated string.
    PRIMITIVE_TEXT &operator=(const char *characters) { return AssignCString(characters); }

    // Needs one byte more than the count for the NUL, nothing for count 0.
    INT32 GetStorageCount(INT32 count) const override { return count != 0 ? count + 1 : 0; }
    // Resizes by the growth rule and writes the NUL after the last character.
    INT32 SetItemCount(INT32 count) override;

    // Returns a new text: the left text's characters followed by the right's.
    static PRIMITIVE_TEXT AddText(const PRIMITIVE_TEXT &left, const PRIMITIVE_TEXT &right);
    // Returns a new text: the text followed by the NUL-terminated string.
    static PRIMITIVE_TEXT AddCharactersAfter(const PRIMITIVE_TEXT &text, const char *characters);
    // Returns a new text: the NUL-terminated string followed by the text.
    static PRIMITIVE_TEXT AddCharactersBefore(const char *characters, const PRIMITIVE_TEXT &text);
    // Returns a new text: the text followed by one character.
    static PRIMITIVE_TEXT AddCharacterAfter(const PRIMITIVE_TEXT &text, char character);
    // Returns a new text: the concatenation of two NUL-terminated strings.
    static PRIMITIVE_TEXT AddCharacters(const char *left, const char *right);
    // Returns the static empty text.
    static const PRIMITIVE_TEXT &GetEmptyText();

    // Copies the text unless it is this one; returns this text.
    PRIMITIVE_TEXT &Assign(const PRIMITIVE_TEXT &text);
    // Sets the count to the text's and copies its characters.
    void CopyFrom(const PRIMITIVE_TEXT &text);
    // Copies the NUL-terminated string; null gives the empty text. Returns this text.
    PRIMITIVE_TEXT &AssignCString(const char *characters);
    // Makes the text a copy of the meta text's characters.
    void InitializeFromMetaText(const META_TEXT &text);
    // Makes the text the one character.
    void SetCharacter(char character);

    // Returns the number of characters.
    INT32 GetCharacterCount() const { return ItemCount; }
    // Returns the characters plus the index; the index is not checked.
    const char *GetItemAddress(INT32 index) const { return GetCharacters() + index; }
    char *GetItemAddress(INT32 index) { return const_cast<char *>(GetCharacters()) + index; }
    // Tells whether the count is 0, or the storage holds count + 1 bytes ending with a NUL.
    bool IsValid() const;
    // Returns the FNV-1 hash of the characters up to the first NUL.
    UINT32 GetHashCode() const;

    // Same count and the same characters up to the count (stopping at an embedded NUL).
    bool IsEqualToText(const PRIMITIVE_TEXT &text) const
    {
        const INT32 count = text.ItemCount;
        if (ItemCount != count)
            return false;
        // The same bytes are the common case; texts that differ only after an embedded NUL are
        // equal too.
        return count == 0 || HasSameBytes(ItemArray, text.ItemArray, count) ||
               IsEqualUpToNul(ItemArray, text.ItemArray, count);
    }
    bool IsDifferentFromText(const PRIMITIVE_TEXT &text) const { return !IsEqualToText(text); }
    // Same bytes as the NUL-terminated string, terminator included; the count is not consulted.
    bool IsEqualToCharacters(const char *characters) const;
    bool IsDifferentFrom(const char *characters) const { return !IsEqualToCharacters(characters); }
    // Compares over the larger of the two counts: 'ab' is less than 'abc'.
    bool IsLessThanText(const PRIMITIVE_TEXT &text) const;
    bool IsGreaterThanText(const PRIMITIVE_TEXT &text) const;
    bool operator==(const PRIMITIVE_TEXT &text) const { return IsEqualToText(text); }
    bool operator!=(const PRIMITIVE_TEXT &text) const { return !IsEqualToText(text); }

    // Makes [index, index + old_count) new_count characters long by moving the tail; the bytes
    // of a grown range are left for the caller to overwrite.
    void ResizeRange(INT32 index, INT32 old_count, INT32 new_count);
    // Replaces [index, index + old_count) by the text's characters; returns the text's count.
    INT32 ReplaceRange(INT32 index, INT32 old_count, const PRIMITIVE_TEXT &text);
    // Appends the text.
    PRIMITIVE_TEXT &Append(const PRIMITIVE_TEXT &text);
    // Appends a NUL-terminated string.
    PRIMITIVE_TEXT &AppendCharacters(const char *characters);
    // Appends count bytes.
    PRIMITIVE_TEXT &AppendCharacters(const char *characters, INT32 count);
    // Appends one character.
    PRIMITIVE_TEXT &AppendCharacter(char character);
    // Puts the text in front.
    PRIMITIVE_TEXT &PrependText(const PRIMITIVE_TEXT &text);
    // Puts a NUL-terminated string in front.
    PRIMITIVE_TEXT &PrependCharacters(const char *characters);

    // Sets the text from the format, in the manner of printf, each directive taking the next
    // argument, whose kind decides how it prints (primitive_format_argument.h).
    void Format(const PRIMITIVE_TEXT &format,
                const PRIMITIVE_FORMAT_ARGUMENT &argument1 = GetNoFormatArgument(),
                const PRIMITIVE_FORMAT_ARGUMENT &argument2 = GetNoFormatArgument(),
                const PRIMITIVE_FORMAT_ARGUMENT &argument3 = GetNoFormatArgument(),
                const PRIMITIVE_FORMAT_ARGUMENT &argument4 = GetNoFormatArgument(),
                const PRIMITIVE_FORMAT_ARGUMENT &argument5 = GetNoFormatArgument(),
                const PRIMITIVE_FORMAT_ARGUMENT &argument6 = GetNoFormatArgument(),
                const PRIMITIVE_FORMAT_ARGUMENT &argument7 = GetNoFormatArgument(),
                const PRIMITIVE_FORMAT_ARGUMENT &argument8 = GetNoFormatArgument(),
                const PRIMITIVE_FORMAT_ARGUMENT &argument9 = GetNoFormatArgument(),
                const PRIMITIVE_FORMAT_ARGUMENT &argument10 = GetNoFormatArgument());
    // Returns the shared argument of kind none that fills the unused places of Format.
    static const PRIMITIVE_FORMAT_ARGUMENT &GetNoFormatArgument();

    // Pushes a new userdata of the Lua class "PRIMITIVE_TEXT" holding a heap copy of the text:
    // Lua never holds the text itself.
    void PushToLua(lua_State *state) override;
    // Returns the binding of the Lua class "PRIMITIVE_TEXT": no base, no methods; its "__gc"
    // destroys and frees the copy.
    static const META_LUA_BINDING &GetLuaBinding();

    META_DECLARE_CLASS()

private:
    // Tells whether count bytes, at least 1, are the same: a word at a time, so that the tests
    // follow the count rather than the characters.
    static bool HasSameBytes(const char *left, const char *right, INT32 count)
    {
        const size_t byte_count = size_t(count);
        if (byte_count >= 8)
        {
            for (size_t offset = 0; offset + 8 < byte_count; offset += 8)
            {
                if (LoadWord<UINT64>(left + offset) != LoadWord<UINT64>(right + offset))
                    return false;
            }
            return LoadWord<UINT64>(left + byte_count - 8) == LoadWord<UINT64>(right + byte_count - 8);
        }
        if (byte_count >= 4)
            return ((LoadWord<UINT32>(left) ^ LoadWord<UINT32>(right)) |
                    (LoadWord<UINT32>(left + byte_count - 4) ^ LoadWord<UINT32>(right + byte_count - 4))) ==
                   0;
        return left[0] == right[0] && left[byte_count / 2] == right[byte_count / 2] &&
               left[byte_count - 1] == right[byte_count - 1];
    }
    template <typename WORD> static WORD LoadWord(const char *bytes)
    {
        WORD word;
        std::memcpy(&word, bytes, sizeof(WORD));
        return word;
    }
    // Tells whether count bytes are the same up to the first NUL.
    static bool IsEqualUpToNul(const char *left, const char *right, INT32 count);

    // Replaces [index, index + old_count) by count bytes, which may lie in this text.
    void ReplaceCharacters(INT32 index, INT32 old_count, const char *characters, INT32 count);
};

// Tells whether two NUL-terminated strings are equal with ASCII A-Z folded to a-z.
bool IsEqualIgnoringCase(const char *left, const char *right);

// The arguments of Format.
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_format_argument.h"
