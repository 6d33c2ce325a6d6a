#pragma once

#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// The reading operations shared by the 8-bit and the 16-bit texts: comparisons at positions,
// searches, extraction, fields, character-set tests and value reads. TEXT is the text class
// that derives from it, CHARACTER its character type; TEXT provides GetCharacters,
// GetCharacterCount, SetItemCount, GetItemAddress, ResizeRange and CopyFrom. Indexes are not checked,
// nothing raises an error. The definitions are in primitive_text_const_common.inl, included
// only where a text type instantiates the template.
template <typename TEXT, typename CHARACTER> class PRIMITIVE_TEXT_CONST_COMMON_OF_
{
public:
    // Returns the blank set " \t\r\n".
    static const CHARACTER *GetBlankCharacters();
    // Returns the quote set: the double quote and the apostrophe.
    static const CHARACTER *GetQuoteCharacters();
    // Tells whether the character is a letter, a digit or '_'.
    static bool IsWordCharacter(CHARACTER character);

    // Tells whether count characters of text from text_index equal this text's from index;
    // compared from both ends towards the middle. Count 0 is true.
    bool MatchesTextAt(INT32 index, INT32 count, const TEXT &text, INT32 text_index) const;
    // The same over the rest of text from text_index.
    bool MatchesTextAt(INT32 index, const TEXT &text, INT32 text_index) const;
    // Tells whether the characters from index begin with the string from characters_index
    // (compared up to either terminator).
    bool MatchesCharactersAt(INT32 index, const CHARACTER *characters, INT32 characters_index) const;
    // Tells whether the text is at least as long as text and begins with it.
    bool HasPrefix(const TEXT &text) const;
    // Tells whether the text is at least as long as text and ends with it.
    bool HasSuffix(const TEXT &text) const;
    // Tells whether [index, index + count) is at least as long as text and begins with it.
    bool HasPrefixInRange(const TEXT &text, INT32 index, INT32 count) const;
    // Tells whether [index, index + count) is at least as long as text and ends with it.
    bool HasSuffixInRange(const TEXT &text, INT32 index, INT32 count) const;
    // Tells whether the characters begin with the NUL-terminated string.
    bool HasPrefixCharacters(const CHARACTER *characters) const;
    // Tells whether the characters end with the NUL-terminated string.
    bool HasSuffixCharacters(const CHARACTER *characters) const;
    // HasPrefixCharacters with ASCII case folding.
    bool HasPrefixCharactersIgnoringCase(const CHARACTER *characters) const;
    // HasSuffixCharacters with ASCII case folding.
    bool HasSuffixCharactersIgnoringCase(const CHARACTER *characters) const;
    // HasPrefix with ASCII case folding.
    bool HasPrefixIgnoringCase(const TEXT &text) const;
    // HasSuffix with ASCII case folding.
    bool HasSuffixIgnoringCase(const TEXT &text) const;
    // Tells whether the text is not empty and its first character is the character.
    bool BeginsWithCharacter(CHARACTER character) const;
    // Tells whether the text is not empty and its last character is the character.
    bool EndsWithCharacter(CHARACTER character) const;
    // BeginsWithCharacter with ASCII case folding.
    bool BeginsWithCharacterIgnoringCase(CHARACTER character) const;
    // EndsWithCharacter with ASCII case folding.
    bool EndsWithCharacterIgnoringCase(CHARACTER character) const;

    // Returns the number of occurrences of the character.
    INT32 CountCharacter(CHARACTER character) const;
    // Returns the number of leading blanks (character 32 only).
    INT32 GetLeadingSpaceCount() const;
    // Tells whether the character occurs before the first NUL; the NUL itself is always found.
    bool HasCharacter(CHARACTER character) const;
    // Stores the first index of the character, or NO_INDEX; returns whether it was found.
    bool FindCharacter(INT32 &index, CHARACTER character) const;
    // The same, searching from start.
    bool FindCharacterFrom(INT32 &index, CHARACTER character, INT32 start) const;

    // out = the count characters from index.
    void CopyTextRange(TEXT &out, INT32 index, INT32 count) const;
    // out = the first count characters.
    void CopyLeftText(TEXT &out, INT32 count) const;
    // out = the last count characters.
    void CopyTrailingText(TEXT &out, INT32 count) const;
    // out = the characters from index to the end.
    void CopyTextFromIndex(TEXT &out, INT32 index) const;
    // Returns the count characters from index.
    TEXT GetTextRange(INT32 index, INT32 count) const;
    // Returns the first count characters.
    TEXT GetLeftText(INT32 count) const;
    // Returns the last count characters.
    TEXT GetTrailingText(INT32 count) const;
    // Returns the characters from index to the end.
    TEXT GetTextFromIndex(INT32 index) const;
    // out = the characters before the first occurrence of the character, all when it is absent.
    void CopyTextBeforeCharacter(TEXT &out, CHARACTER character) const;
    // out = the characters after the first occurrence of the character, empty when it is absent.
    void CopyTextAfterCharacter(TEXT &out, CHARACTER character) const;
    // Returns the characters before the first occurrence of the character.
    TEXT GetTextBeforeCharacter(CHARACTER character) const;
    // Returns the characters after the first occurrence of the character.
    TEXT GetTextAfterCharacter(CHARACTER character) const;
    // out = the line holding index, always ended by one line feed.
    void CopyLine(TEXT &out, INT32 index) const;
    // Returns the line holding index: from the character after the line feed before it (or the
    // start) up to and including the next line feed at or after it (or the end).
    TEXT GetLineAt(INT32 index) const;

    // Returns the number of fields split at the separator outside quotes and brackets; the
    // scan stops at the terminator outside quotes or at an unmatched close character. 0 when
    // it stops at index 0. Stores where the scan stopped when end_index is given. A character
    // argument 0 means none; a null or empty terminator means none.
    INT32 GetFieldCount(CHARACTER separator, CHARACTER quote = 0, CHARACTER escape = 0,
                        const CHARACTER *terminator = nullptr, CHARACTER open = 0, CHARACTER close = 0,
                        INT32 *end_index = nullptr) const;
    // out = the field of the index, counted from 0, without its separator; quotes, escapes and
    // brackets stay in it. Empty when the field does not exist. Stores where the scan stopped.
    void CopyField(TEXT &out, INT32 field_index, CHARACTER separator, CHARACTER quote = 0,
                   CHARACTER escape = 0, const CHARACTER *terminator = nullptr, CHARACTER open = 0,
                   CHARACTER close = 0, INT32 *end_index = nullptr) const;
    // Returns the field of the index, as CopyField.
    TEXT GetField(INT32 field_index, CHARACTER separator, CHARACTER quote = 0, CHARACTER escape = 0,
                  const CHARACTER *terminator = nullptr, CHARACTER open = 0, CHARACTER close = 0,
                  INT32 *end_index = nullptr) const;

    // Searches the pattern in [start, start + count): optionally only as a whole word, never
    // inside quotes when a quote character is given, skipping the rest of a line after the
    // terminator. Stores the index found; returns whether it was found.
    bool FindText(INT32 &index, const TEXT &pattern, INT32 start, INT32 count, bool it_is_whole_word = false,
                  CHARACTER quote = 0, CHARACTER escape = 0, const CHARACTER *terminator = nullptr) const;
    // FindText from start to the end.
    bool FindTextFrom(INT32 &index, const TEXT &pattern, INT32 start, bool it_is_whole_word = false,
                      CHARACTER quote = 0, CHARACTER escape = 0, const CHARACTER *terminator = nullptr) const;
    // FindText over the whole text.
    bool FindTextAnywhere(INT32 &index, const TEXT &pattern, bool it_is_whole_word = false,
                          CHARACTER quote = 0, CHARACTER escape = 0,
                          const CHARACTER *terminator = nullptr) const;
    // FindText over the whole text, whole words only.
    bool FindWord(INT32 &index, const TEXT &pattern, CHARACTER quote = 0, CHARACTER escape = 0,
                  const CHARACTER *terminator = nullptr) const;

    // out = the quoted form: the quote, the characters with the escape character, both quote
    // characters, control characters (below 0x20) and, in an 8-bit text, bytes from 0x80
    // escaped, and the quote. Escape 0 escapes nothing. A 16-bit unit from 0x80 is kept.
    void CopyQuotedText(TEXT &out, CHARACTER quote, CHARACTER escape) const;
    // Returns the quoted form, as CopyQuotedText.
    TEXT GetQuotedText(CHARACTER quote, CHARACTER escape) const;
    // out = the text without its first and last characters, escapes decoded; the quote is not
    // consulted.
    void CopyUnquotedText(TEXT &out, CHARACTER quote, CHARACTER escape) const;
    // Returns the unquoted text, as CopyUnquotedText.
    TEXT GetUnquotedText(CHARACTER quote, CHARACTER escape) const;
    // Tells whether the text is exactly one quoted text.
    bool IsQuotedText(CHARACTER quote, CHARACTER escape) const;

    // Tells whether every character occurs in the NUL-terminated set; true for an empty text.
    bool ConsistsOfCharacters(const CHARACTER *set) const;
    // Tells whether every character lies in one of the pairs low, high of the NUL-terminated
    // ranges; true for an empty text.
    bool ConsistsOfCharacterRanges(const CHARACTER *ranges) const;

    // Tells whether the text is "false" or "true".
    bool IsBool() const;
    // Tells whether the text is not empty and holds only digits.
    bool IsNatural() const;
    // Tells whether the text is not empty and is an optional '-' followed by digits.
    bool IsInteger() const;
    // Tells whether the text is not empty and is an optional '-', digits, an optional '.' and
    // digits.
    bool IsReal() const;

    // Returns the default for an empty text, else whether the text is exactly "true".
    bool GetBool(bool default_value) const;
    // Returns the default for an empty text, else the leading integer (0 without one).
    INT32 GetInteger(INT32 default_value) const;
    // Returns the default for an empty text, else the leading real truncated toward zero.
    UINT32 GetUnsignedInteger(UINT32 default_value) const;
    // Returns the default for an empty text, else the leading real.
    REAL32 GetReal(REAL32 default_value) const;
    // out = the default for an empty text, else two reals separated by ',', or by the
    // no-break space 0xA0 when the text holds one; a component the text does not supply
    // keeps the default's.
    void GetVector2(MATH_VECTOR_2 &out, const MATH_VECTOR_2 &default_value) const;
    // The same with three reals.
    void GetVector3(MATH_VECTOR_3 &out, const MATH_VECTOR_3 &default_value) const;
    // Reads the value, 0 for an empty text: signed integers as GetInteger truncated to their
    // width, unsigned ones as GetUnsignedInteger truncated to their width, reals as GetReal.
    void GetValue(INT8 &value) const;
    void GetValue(INT16 &value) const;
    void GetValue(INT32 &value) const;
    void GetValue(UINT8 &value) const;
    void GetValue(UINT16 &value) const;
    void GetValue(UINT32 &value) const;
    void GetValue(REAL32 &value) const;
    void GetValue(REAL64 &value) const;
    void GetValue(MATH_VECTOR_2 &value) const;
    void GetValue(MATH_VECTOR_3 &value) const;

protected:
    // Returns the text this object is part of.
    const TEXT &GetThisText() const { return static_cast<const TEXT &>(*this); }
    // Returns the character at index.
    CHARACTER GetCharacterAt(INT32 index) const;
    // Tells whether the non-empty terminator begins at index, inside the count characters.
    bool HasTerminatorAt(INT32 index, const CHARACTER *terminator) const;
    // Scans one field from start: returns true when it ends at a separator, false when the
    // scan stops; end is the index of the separator or of the stop.
    bool ScanField(INT32 start, INT32 &end, CHARACTER separator, CHARACTER quote, CHARACTER escape,
                   const CHARACTER *terminator, CHARACTER open, CHARACTER close) const;
    // Reads the leading real as the C library would in the "C" locale.
    REAL64 ReadReal() const;
    // Reads the leading integer as the C library would, saturated to 32 bits.
    INT32 ReadInteger() const;
    // Reads the leading real truncated toward zero to 32 bits.
    UINT32 ReadUnsignedInteger() const;
    // Reads up to count reals separated as GetVector2 says; returns the number read.
    INT32 ReadReals(REAL32 *values, INT32 count) const;
};

// Reads the leading integer of a NUL-terminated string as atoi does (blanks, a sign, digits),
// saturated to the 32-bit range; 0 when there is none.
INT32 GetIntegerFromCharacters(const char *characters);
// Reads the leading real of a NUL-terminated string as strtod does in the "C" locale
// (blanks, a sign, decimal or 0x hexadecimal digits, an exponent, inf, nan); 0 when there is none.
// Stores the end of the number, or characters when there is none, when end is given.
REAL64 GetRealFromCharacters(const char *characters, const char **end = nullptr);
// Reads up to count reals of a NUL-terminated string as sscanf does with "%f,%f" (the
// separator being the no-break space 0xA0 when the string holds one) in the "C" locale;
// returns the number read.
INT32 GetRealsFromCharacters(const char *characters, REAL32 *values, INT32 count);
// Truncates a real toward zero to a 32-bit unsigned integer; negative values wrap as their
// 32-bit two's complement, NaN gives 0 and values beyond 64 bits saturate.
UINT32 GetUnsignedIntegerFromReal(REAL64 value);
