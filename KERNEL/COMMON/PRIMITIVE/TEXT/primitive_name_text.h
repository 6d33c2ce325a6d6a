#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// An entry of the name table: the name's characters and a flag word whose bit 31 marks a
// permanent entry and whose bits 0 to 30 count the volatile names that use it.
class PRIMITIVE_NAME_TEXT : public PRIMITIVE_TEXT
{
public:
    static constexpr UINT32 PERMANENT_FLAG = 0x80000000u;
    static constexpr UINT32 USE_COUNT_MASK = 0x7FFFFFFFu;

    // Empty text, flag word 0.
    PRIMITIVE_NAME_TEXT() : FlagWord(0) {}
    // A copy of the NUL-terminated string, flag word 0.
    explicit PRIMITIVE_NAME_TEXT(const char *characters) : PRIMITIVE_TEXT(characters), FlagWord(0) {}
    // A copy of the text and of the whole flag word.
    PRIMITIVE_NAME_TEXT(const PRIMITIVE_NAME_TEXT &other) : PRIMITIVE_TEXT(other), FlagWord(other.FlagWord) {}
    // Assigns the text and the whole flag word.
    PRIMITIVE_NAME_TEXT &operator=(const PRIMITIVE_NAME_TEXT &other)
    {
        Assign(other);
        FlagWord = other.FlagWord;
        return *this;
    }

    // Returns the flag word.
    UINT32 GetFlagWord() const { return FlagWord; }
    // Replaces the flag word.
    void SetFlagWord(UINT32 flag_word) { FlagWord = flag_word; }
    // Tells whether the entry is permanent.
    bool IsPermanent() const { return (FlagWord & PERMANENT_FLAG) != 0; }
    // Returns the number of volatile uses.
    INT32 GetUseCount() const { return INT32(FlagWord & USE_COUNT_MASK); }

    // Declared by name and byte count only.
    META_DECLARE_CLASS()

private:
    UINT32 FlagWord;
};
