#pragma once

#include "KERNEL/COMMON/FOREIGN/foreign_char_array.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_editable_common.h"

// The UTF-16 text of everything the player reads: a 16-bit character array that keeps a 0 unit
// after its last character. A text of count 0 has no storage (unless reserved) and reads as
// the empty string. The searching, editing and conversion operations come from the shared
// text templates, over 16-bit units; case changes act on ASCII letters only.
class FOREIGN_TEXT : public FOREIGN_CHAR_ARRAY,
                     public PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<FOREIGN_TEXT, UINT16>
{
public:
    // An empty text: count 0, no storage.
    FOREIGN_TEXT() = default;
    // A copy of the text's units.
    FOREIGN_TEXT(const FOREIGN_TEXT &text);
    // A copy of the NUL-terminated 16-bit string; null gives the empty text.
    explicit FOREIGN_TEXT(const UINT16 *characters);
    // Assigns the text's units.
    FOREIGN_TEXT &operator=(const FOREIGN_TEXT &text) { return Assign(text); }

    // Needs one unit more than the count for the 0 unit, nothing for count 0.
    INT32 GetStorageCount(INT32 count) const override { return count != 0 ? count + 1 : 0; }
    // Resizes by the growth rule and writes a 0 unit after the last character when count > 0.
    INT32 SetItemCount(INT32 count) override;

    // Returns a new text: the left text's units followed by the right's.
    static FOREIGN_TEXT AddText(const FOREIGN_TEXT &left, const FOREIGN_TEXT &right);
    // Returns a new text: the text followed by the NUL-terminated 16-bit string.
    static FOREIGN_TEXT AddCharactersAfter(const FOREIGN_TEXT &text, const UINT16 *characters);
    // Returns a new text: the text followed by one unit.
    static FOREIGN_TEXT AddCharacterAfter(const FOREIGN_TEXT &text, UINT16 character);
    // Returns a new text: the concatenation of two NUL-terminated 16-bit strings.
    static FOREIGN_TEXT AddCharacters(const UINT16 *left, const UINT16 *right);
    // Returns the static empty text, built on first use; look-ups that find nothing return it.
    static const FOREIGN_TEXT &GetEmptyText();

    // Sets the count to the string's length and copies its units; null gives the empty text.
    void SetCharacters(const UINT16 *characters);
    // Sets the count to the text's and copies its units.
    void CopyFrom(const FOREIGN_TEXT &text);
    // Copies the text unless it is this one; returns this text.
    FOREIGN_TEXT &Assign(const FOREIGN_TEXT &text);
    // Sets the text from an 8-bit text, one unit per byte by signed widening: 0x00-0x7F keep
    // their value, 0x80-0xFF become 0xFF80-0xFFFF.
    void SetFromText(const PRIMITIVE_TEXT &text);
    // Sets the 8-bit text to the low byte of each unit; returns the count.
    INT32 CopyToText(PRIMITIVE_TEXT &text) const;

    // Returns the number of units.
    INT32 GetCharacterCount() const { return ItemCount; }
    // Returns the units plus the index; the index is not checked.
    const UINT16 *GetItemAddress(INT32 index) const { return GetCharacters() + index; }
    UINT16 *GetItemAddress(INT32 index) { return const_cast<UINT16 *>(GetCharacters()) + index; }
    // Tells whether the count is 0, or the storage holds count + 1 units ending with a 0 unit.
    bool IsValid() const;
    // Same count and the same units.
    bool IsEqualToText(const FOREIGN_TEXT &text) const;
    // Same units as the NUL-terminated string, terminator included.
    bool IsEqualToCharacters(const UINT16 *characters) const;
    bool operator==(const FOREIGN_TEXT &text) const { return IsEqualToText(text); }
    bool operator!=(const FOREIGN_TEXT &text) const { return !IsEqualToText(text); }

    // Appends the text; returns this text.
    FOREIGN_TEXT &Append(const FOREIGN_TEXT &text);
    // Appends the NUL-terminated 16-bit string; returns this text.
    FOREIGN_TEXT &AppendCharacters(const UINT16 *characters);
    // Appends count units; returns this text.
    FOREIGN_TEXT &AppendCharacters(const UINT16 *characters, INT32 count);
    // Appends one unit; returns this text.
    FOREIGN_TEXT &AppendCharacter(UINT16 character);
    // Makes [index, index + old_count) new_count units long by moving the tail; the units of
    // a grown range are left for the caller to overwrite.
    void ResizeRange(INT32 index, INT32 old_count, INT32 new_count);
    // Replaces [index, index + old_count) by the text's units; returns the text's count.
    INT32 ReplaceRange(INT32 index, INT32 old_count, const FOREIGN_TEXT &text);

    // Sets the text to the report of the lines where left and right differ, for texts equal
    // but that pattern in left stands as replacement in right (SetDifferenceText).
    void SetDifferenceReport(const FOREIGN_TEXT &left, const FOREIGN_TEXT &right, const FOREIGN_TEXT &pattern,
                             const FOREIGN_TEXT &replacement, const UINT16 *prefix, const UINT16 *suffix)
    {
        SetDifferenceText(left, right, pattern, replacement, prefix, suffix);
    }

    // Sets the text from the bytes of a UTF-16 little-endian file: the first two bytes are the
    // byte-order mark, checked (a report only) and never stored; an odd last byte is dropped;
    // fewer than two bytes give the empty text.
    void SetFromFileBytes(const UINT8 *bytes, INT32 byte_count);
    // Reads a UTF-16 file as SetFromFileBytes does. Inside a guarded region: a missing or
    // unreadable file leaves the text as it was, and no error stays pending.
    void ReadFile(const PRIMITIVE_TEXT &path);

    META_DECLARE_CLASS()

private:
    // Replaces [index, index + old_count) by count units, which may lie in this text.
    void ReplaceUnits(INT32 index, INT32 old_count, const UINT16 *characters, INT32 count);
};

// Returns the number of units of a NUL-terminated 16-bit string, 0 for null.
INT32 GetForeignCharacterCount(const UINT16 *characters);
