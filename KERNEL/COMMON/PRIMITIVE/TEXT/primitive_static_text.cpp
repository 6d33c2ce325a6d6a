/*
 * Holds a string either by pointing at characters kept elsewhere or by owning a heap copy, the top
 * bit of the length word telling which. Copying, assigning and setting all pass through SetEmpty,
 * so owned characters are freed before the address is replaced. Hash and equality read the
 * characters and not the length word, so borrowed and owned texts with the same characters are
 * equal.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_static_text.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_hash.h"

#include <cstring>

// The fields start as the empty borrowed text because Set empties first, and SetEmpty reads them
// to decide whether to free.
PRIMITIVE_STATIC_TEXT::PRIMITIVE_STATIC_TEXT(const PRIMITIVE_STATIC_TEXT &other)
    : Characters(""), LengthWord(BORROWED_FLAG)
{
    Set(other.Characters, other.GetCharacterCount(), other.IsBorrowed());
}

PRIMITIVE_STATIC_TEXT &PRIMITIVE_STATIC_TEXT::operator=(const PRIMITIVE_STATIC_TEXT &other)
{
    // Without this test, Set would free an owned text's characters before copying from them.
    if (this != &other)
        Set(other.Characters, other.GetCharacterCount(), other.IsBorrowed());
    return *this;
}

void PRIMITIVE_STATIC_TEXT::SetEmpty()
{
    if (!IsBorrowed() && GetCharacterCount() != 0)
        FreeMemory(const_cast<char *>(Characters), 1);
    Characters = "";
    LengthWord = BORROWED_FLAG;
}

void PRIMITIVE_STATIC_TEXT::Set(const char *characters, INT32 length, bool it_borrows)
{
    SetEmpty();
    if (length <= 0)
        return;
    if (it_borrows)
    {
        Characters = characters;
        LengthWord = UINT32(length) | BORROWED_FLAG;
        return;
    }
    // The NUL is copied with the characters, so characters[length] must be readable: "abc" with
    // length 3 takes 4 bytes.
    char *copy = static_cast<char *>(AllocateMemory(size_t(length) + 1, 1));
    std::memcpy(copy, characters, size_t(length) + 1);
    Characters = copy;
    LengthWord = UINT32(length);
}

void PRIMITIVE_STATIC_TEXT::SetBorrowed(const char *characters)
{
    if (characters == nullptr)
        SetEmpty();
    else
        SetBorrowed(characters, INT32(std::strlen(characters)));
}

void PRIMITIVE_STATIC_TEXT::SetBorrowed(const char *characters, INT32 length)
{
    SetEmpty();
    // Unlike Set, this keeps the given address even for length 0.
    Characters = characters;
    LengthWord = UINT32(length) | BORROWED_FLAG;
}

UINT32 PRIMITIVE_STATIC_TEXT::GetHashCode() const
{
    return GetTextHashCode(Characters);
}

bool PRIMITIVE_STATIC_TEXT::operator==(const PRIMITIVE_STATIC_TEXT &other) const
{
    return std::strcmp(Characters, other.Characters) == 0;
}

META_DEFINE_CLASS_BUILDER(PRIMITIVE_STATIC_TEXT)

void PRIMITIVE_STATIC_TEXT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PRIMITIVE_STATIC_TEXT", sizeof(PRIMITIVE_STATIC_TEXT), nullptr);
}
