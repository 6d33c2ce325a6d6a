#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

// NUL-terminated characters held by address with their length: borrowed (pointing at
// characters it does not own) or owned (a heap copy of length + 1 bytes). The key type of the
// name table's text index.
class PRIMITIVE_STATIC_TEXT
{
public:
    static constexpr UINT32 BORROWED_FLAG = 0x80000000u;
    static constexpr UINT32 LENGTH_MASK = 0x7FFFFFFFu;

    // The empty text: the shared "", borrowed.
    PRIMITIVE_STATIC_TEXT() : Characters(""), LengthWord(BORROWED_FLAG) {}
    // A borrowed source gives a borrowed copy of the same address, an owned one an owned copy.
    PRIMITIVE_STATIC_TEXT(const PRIMITIVE_STATIC_TEXT &other);
    // Takes the other text the way the copy constructor does.
    PRIMITIVE_STATIC_TEXT &operator=(const PRIMITIVE_STATIC_TEXT &other);
    // Frees the characters of an owned, non-empty text.
    ~PRIMITIVE_STATIC_TEXT() { SetEmpty(); }

    // Frees owned characters and becomes the empty text.
    void SetEmpty();
    // Empties, then for a length above 0 points at the characters (borrow) or holds a copy of
    // length + 1 bytes, the characters and their NUL.
    void Set(const char *characters, INT32 length, bool it_borrows);
    // Points at the NUL-terminated characters without copying; null gives the empty text.
    void SetBorrowed(const char *characters);
    // Points at characters of the given length without copying.
    void SetBorrowed(const char *characters, INT32 length);

    // Returns the NUL-terminated characters.
    const char *GetCharacters() const { return Characters; }
    // Returns the number of characters.
    INT32 GetCharacterCount() const { return INT32(LengthWord & LENGTH_MASK); }
    // Tells whether the characters belong to someone else.
    bool IsBorrowed() const { return (LengthWord & BORROWED_FLAG) != 0; }
    // Returns the FNV-1 hash of the characters.
    UINT32 GetHashCode() const;
    // Compares the characters as NUL-terminated strings.
    bool operator==(const PRIMITIVE_STATIC_TEXT &other) const;

    META_DECLARE_VALUE_CLASS()

private:
    const char *Characters;
    UINT32 LengthWord;
};
